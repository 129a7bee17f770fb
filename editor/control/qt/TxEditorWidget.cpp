#include "editor/control/qt/TxEditorWidget.h"

#include "editor/control/qt/QtKeyMapping.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

namespace {
constexpr int RepeatInterval = 30; // ms

QString textOf(std::u32string_view text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

bool isPrintableAscii(char32_t c)
{
    return c > U' ' && c < 0x7F;
}

// The one catch point of each input entry: a failure (for instance in an event handler the
// page assigned) is shown in a box and never leaves the Qt event handler.
template <class Work>
void guarded(QWidget* owner, Work&& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        platform::showMessageBox(owner, error.what(), "MERIDOLE", platform::MB_OK);
    }
}
} // namespace

TxEditorWidget::TxEditorWidget(QWidget* parent)
    : QWidget(parent),
      vbar_(new QScrollBar(Qt::Vertical, this)),
      hbar_(new QScrollBar(Qt::Horizontal, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    SetClipboard(&clipboard_);

    for (QScrollBar* bar : {vbar_, hbar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setCursor(Qt::ArrowCursor);
    }
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (syncingBars_)
            return;
        ScrollerV.SetPosition(value);
        ScrollerVScroll();
    });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (syncingBars_)
            return;
        ScrollerH.SetPosition(value);
        ScrollerHScroll();
    });
    SyncBars();

    // The repetition acts only in the control that has the keyboard focus: its timer runs from
    // the focus coming until its first tick without it, so thousands of pages cost no ticks.
    repeatTimer_.setInterval(RepeatInterval);
    connect(&repeatTimer_, &QTimer::timeout, this, [this] {
        if (!HasKeyboardFocus())
            repeatTimer_.stop();
        guarded(this, [this] { KeyRepeatTick(); });
    });
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update(caretRect_);
    });

    ApplyFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Nothing is drawn until the first paint message has run.
    QMetaObject::invokeMethod(this, [this] { FirstPaint(); }, Qt::QueuedConnection);
}

TxEditorWidget::~TxEditorWidget() = default;

QColor TxEditorWidget::ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void TxEditorWidget::ApplyFont(const QFont& font)
{
    if (font == font_ && ascent_ != 0)
        return;
    font_ = font;
    const QFontMetrics metrics(font_);
    const int pixelSize = QFontInfo(font_).pixelSize();
    const int cellWidth = std::max(metrics.horizontalAdvance(QLatin1Char('M')), 1);
    ascent_ = metrics.ascent();
    const QString probe = QStringLiteral("Mi.W_ {}0");
    runsAsOneText_ = metrics.horizontalAdvance(probe) == cellWidth * probe.size();
    SetFontMetrics(-pixelSize, cellWidth);
    update();
    Paint();
}

void TxEditorWidget::RepaintAll()
{
    RepaintLine = -1;
    update();
}

QRect TxEditorWidget::TextArea() const
{
    return QRect(0, 0, std::max(width() - ScrollerV.Thickness, 0), std::max(height() - ScrollerH.Thickness, 0));
}

QRect TxEditorWidget::CaretRect() const
{
    return QRect(CaretPixelX(), CaretPixelY(), 2, CaretHeight());
}

// ---- Painting ----------------------------------------------------------------------------------

void TxEditorWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = TextArea();
    painter.fillRect(QRect(area.right() + 1, area.bottom() + 1, ScrollerV.Thickness, ScrollerH.Thickness),
                     palette().window());
    painter.setClipRect(area & event->rect());
    painter.setFont(font_);
    const QColor background = ToQColor(Color);
    const int lineHeight = LineHeight();

    int filledTo = 0;
    if (Drawable()) {
        const int firstRow = std::max(event->rect().top() / lineHeight, 0);
        const int lastRow = std::min(event->rect().bottom() / lineHeight, MaxCanvasLines());
        filledTo = (lastRow + 1) * lineHeight;
        for (int r = firstRow; r <= lastRow; ++r) {
            const TxRow row = PaintRow(r);
            painter.fillRect(QRect(0, row.Y, area.width(), lineHeight), background);
            if (row.HasLine)
                PaintCells(painter, row);
        }
    }
    if (filledTo < area.height())
        painter.fillRect(QRect(0, filledTo, area.width(), area.height() - filledTo), background);

    if (CaretExists() && caretOn_ && hasFocus()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(CaretRect(), Qt::white);
    }
}

void TxEditorWidget::PaintCells(QPainter& painter, const TxRow& row) const
{
    const int cell = FontWidth();
    const int lineHeight = LineHeight();
    const int baseline = row.Y + ascent_;
    if (!row.Gutter.empty()) {
        const QString gutter = textOf(row.Gutter);
        painter.fillRect(QRect(0, row.Y, cell * static_cast<int>(row.Gutter.size()), lineHeight), ToQColor(row.GutterBack));
        painter.setPen(ToQColor(row.GutterText));
        for (int i = 0; i < gutter.size(); ++i)
            painter.drawText(cell * i, baseline, gutter.mid(i, 1));
    }
    // Runs of cells with the same colours share one fill; their characters are drawn as one
    // text when the font puts every ASCII character exactly one cell further.
    size_t i = 0;
    while (i < row.Cells.size()) {
        const TxCell& first = row.Cells[i];
        size_t end = i + 1;
        while (end < row.Cells.size() && row.Cells[end].Back == first.Back && row.Cells[end].Text == first.Text)
            ++end;
        painter.fillRect(QRect(first.X, row.Y, cell * static_cast<int>(end - i), lineHeight), ToQColor(first.Back));
        painter.setPen(ToQColor(first.Text));
        size_t k = i;
        while (k < end) {
            if (row.Cells[k].Char <= U' ') {
                ++k; // blanks, tabs and control characters show as empty cells
                continue;
            }
            size_t runEnd = k + 1;
            if (runsAsOneText_ && isPrintableAscii(row.Cells[k].Char))
                while (runEnd < end && isPrintableAscii(row.Cells[runEnd].Char))
                    ++runEnd;
            std::u32string chars;
            for (size_t j = k; j < runEnd; ++j)
                chars += row.Cells[j].Char;
            painter.drawText(row.Cells[k].X, baseline, textOf(chars));
            k = runEnd;
        }
        i = end;
    }
}

void TxEditorWidget::InvalidateRows(int32_t firstRow, int32_t lastRow)
{
    const QRect area = TextArea();
    if (firstRow == 0 && lastRow >= MaxCanvasLines()) {
        update(area);
        return;
    }
    const int lineHeight = LineHeight();
    update(QRect(0, firstRow * lineHeight, area.width(), (lastRow - firstRow + 1) * lineHeight) & area);
}

void TxEditorWidget::CaretChanged()
{
    update(caretRect_);
    caretRect_ = CaretRect();
    caretOn_ = true;
    if (CaretExists()) {
        const int flash = QApplication::cursorFlashTime();
        if (flash > 0)
            blinkTimer_.start(flash / 2);
    } else {
        blinkTimer_.stop();
    }
    update(caretRect_);
}

// ---- Geometry and scroll bars -------------------------------------------------------------------

void TxEditorWidget::resizeEvent(QResizeEvent*)
{
    SetBounds(width(), height());
    const int thickV = ScrollerV.Thickness, thickH = ScrollerH.Thickness;
    vbar_->setGeometry(width() - thickV, 0, thickV, std::max(height() - thickH, 0));
    hbar_->setGeometry(0, height() - thickH, std::max(width() - thickV, 0), thickH);
}

void TxEditorWidget::ScrollBarsChanged()
{
    SyncBars();
}

void TxEditorWidget::SyncBars()
{
    syncingBars_ = true;
    const std::pair<QScrollBar*, const TxScrollBar*> bars[] = {{vbar_, &ScrollerV}, {hbar_, &ScrollerH}};
    for (const auto& [widget, state] : bars) {
        widget->setRange(state->Min, std::max(state->Min, state->Max));
        widget->setSingleStep(state->SmallChange);
        widget->setPageStep(state->LargeChange);
        widget->setValue(state->Position);
    }
    syncingBars_ = false;
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool TxEditorWidget::focusNextPrevChild(bool)
{
    return false;
}

// The main window's edit commands, for when no window shortcut takes the keys first.
bool TxEditorWidget::HandleEditCommand(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
    } else if (event->matches(QKeySequence::Cut)) {
        CutSelection();
    } else if (event->matches(QKeySequence::Paste)) {
        PasteText();
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        DeleteSelection();
    } else {
        return false;
    }
    return true;
}

void TxEditorWidget::keyPressEvent(QKeyEvent* event)
{
    guarded(this, [&] {
        if (HandleEditCommand(event))
            return;
        const int32_t virtualKey = VirtualKeyOf(event->key());
        const TShiftState shift = ShiftStateOf(event->modifiers());
        if (!event->isAutoRepeat())
            heldKeys_.insert(virtualKey);
        int32_t key = virtualKey;
        KeyDown(key, shift);

        // The characters the key produces, as the character messages would bring them.
        const std::u32string chars = CharactersOf(virtualKey, event->modifiers(), event->text());
        for (char32_t c : chars)
            KeyPress(c);
    });
}

void TxEditorWidget::keyReleaseEvent(QKeyEvent* event)
{
    guarded(this, [&] {
        if (event->isAutoRepeat())
            return; // the control repeats arrow keys by its own timer
        const int32_t virtualKey = VirtualKeyOf(event->key());
        heldKeys_.erase(virtualKey);
        int32_t key = virtualKey;
        KeyUp(key, ShiftStateOf(event->modifiers()));
    });
}

bool TxEditorWidget::HasKeyboardFocus() const
{
    return hasFocus();
}

bool TxEditorWidget::IsKeyDown(int32_t key) const
{
    return heldKeys_.count(key) > 0;
}

TShiftState TxEditorWidget::KeyboardShiftState() const
{
    return ShiftStateOf(QGuiApplication::keyboardModifiers());
}

void TxEditorWidget::PostArrowKeyRepeat(int32_t key)
{
    QMetaObject::invokeMethod(this, [this, key] { guarded(this, [this, key] { ArrowKeyRepeat(key); }); },
                              Qt::QueuedConnection);
}

// ---- Mouse and focus ----------------------------------------------------------------------------

namespace {
TMouseButton buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}
} // namespace

void TxEditorWidget::mousePressEvent(QMouseEvent* event)
{
    guarded(this, [&] {
        const QPoint at = event->position().toPoint();
        MouseDown(buttonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
    });
}

void TxEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    guarded(this, [&] {
        const QPoint at = event->position().toPoint();
        MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
    });
}

void TxEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    guarded(this, [&] {
        const QPoint at = event->position().toPoint();
        MouseUp(buttonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
    });
}

void TxEditorWidget::wheelEvent(QWheelEvent* event)
{
    QApplication::sendEvent(vbar_, event);
}

void TxEditorWidget::focusInEvent(QFocusEvent*)
{
    if (!repeatTimer_.isActive())
        repeatTimer_.start();
    WMSetFocus();
}

void TxEditorWidget::focusOutEvent(QFocusEvent*)
{
    heldKeys_.clear(); // releases that happen elsewhere are never seen here
    WMKillFocus();
}

void TxEditorWidget::RequestFocus()
{
    if (!hasFocus() && isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}

/*
 * Lets the user edit a font property in a modal dialog and hands the new value back as text. The
 * constructor builds the fields and ties the OK button to their content; each Execute reads the
 * stored value, splits it with ReadFontValue, fills the fields and joins them again after OK. The
 * store is only read here, so writing the result is up to the caller.
 */
#include "designer/editors/TFontEdit.h"

#include "designer/editors/FontValue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <stdexcept>

TFontEdit::TFontEdit(std::function<ObjectStore()> store, QWidget* parent) : QDialog(parent), store_(std::move(store))
{
    setObjectName("FontEdit");
    setWindowTitle("FontEdit");
    const auto combo = [this](const char* name, const std::vector<std::string>& entries) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        // Editable, so that a name outside the list can be shown and typed; NoInsert keeps typed
        // text from joining the entries when the dialog is used again.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const std::string& entry : entries)
            box->addItem(QString::fromStdString(entry));
        return box;
    };
    ComboBox1 = combo("ComboBox1", valueeditors::FontNames());
    ComboBox2 = combo("ComboBox2", valueeditors::FontStyles());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // A size is a whole number in decimal (a leading zero would make it octal in the code).
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression("0|[1-9][0-9]{0,3}"), Edit1));
    Label1 = new QLabel("Name:", this);
    Label2 = new QLabel("Style:", this);
    Label3 = new QLabel("Size:", this);
    Button1 = new QPushButton("&OK", this);
    Button2 = new QPushButton("&Cancel", this);
    Button1->setObjectName("Button1");
    Button2->setObjectName("Button2");
    Button1->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(339, 108);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The style stands in the code as code: only a style of the list is taken.
    const auto allowOk = [this] {
        const std::vector<std::string>& styles = valueeditors::FontStyles();
        const std::string style = ComboBox2->currentText().toStdString();
        const bool listed = std::find(styles.begin(), styles.end(), style) != styles.end();
        // The validator lets an empty field stand as the start of a number, so emptiness is
        // checked here. The style must match an entry letter for letter: Font.ITALIC+Font.BOLD
        // disables OK, although Font.BOLD+Font.ITALIC is listed.
        Button1->setEnabled(!Edit1->text().isEmpty() && listed);
    };
    connect(Edit1, &QLineEdit::textChanged, this, allowOk);
    connect(ComboBox2, &QComboBox::editTextChanged, this, allowOk);
}

std::string TFontEdit::Execute(const std::string& form, const std::string& cls, const std::string& name,
                               const std::string& property)
{
    const std::string value = store_().PropertyValue(form, cls, name, property, "java.awt.Font");
    const std::optional<valueeditors::FontFields> fields = valueeditors::ReadFontValue(value);
    if (!fields)
        throw std::runtime_error("The font " + value + " of " + name + " cannot be edited: it does not name a font, "
                                 "a style and a size.");
    // Changes to the style and size made here run allowOk through the signals. A stored bolditalic
    // arrives as Font.BOLD+Font.ITALIC and so is found in the list.
    ComboBox1->setEditText(QString::fromStdString(fields->Name));
    ComboBox2->setEditText(QString::fromStdString(fields->Style));
    Edit1->setText(QString::fromStdString(fields->Size));
    ComboBox1->setFocus();
    if (exec() != QDialog::Accepted)
        return {};
    const valueeditors::FontFields chosen{ComboBox1->currentText().toStdString(), ComboBox2->currentText().toStdString(),
                                          Edit1->text().toStdString()};
    // The field now shows the name as it stands in the value, with its quotes; chosen keeps the
    // text as typed, and FontValue quotes it by the same function.
    ComboBox1->setEditText(QString::fromStdString(valueeditors::QuotedFontName(chosen.Name)));
    return valueeditors::FontValue(chosen);
}

#pragma once
// The workbench's main window: a strip across the top of the screen with the main menu, the
// speed-button panel with the palette page control and the busy animation, the status line and
// the window bar. Its creation applies the general options and registers the file types; its
// first activation runs the start-up (through MainFormLinks::FormActivate).
#include "editor/helpers/TPointerChain.h"
#include "editor/settings/TVars.h"
#include "workbench/Core/MainFormLinks.h"
#include "workbench/Core/MainMenuLayout.h"
#include "workbench/Core/MainWindowState.h"
#include "workbench/Core/WindowMessages.h"

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;

namespace platform {
class EndpointNotifier;
}

namespace workbench {

class TWindowBar;

class TMainForm : public QMainWindow, public MainWindowState, public MessageTarget {
    Q_OBJECT
public:
    static constexpr const char* kCaption =
        " NTK Software - MERIDOLE VISUAL - DEVELOPMENT PLATFORM FOR JAVA(TM)";
    static constexpr int kBaseHeight = 119;
    static constexpr int kPanelHeight = 73;
    static constexpr int kStatusLineHeight = 25;
    static constexpr int kSpeedButtonSize = 25;
    static constexpr int kPageButtonSize = 24;

    // Builds the window's components and runs FormCreate.
    explicit TMainForm(MainFormLinks& links);
    ~TMainForm() override;

    // The main window's height for a set of options: 119 + the window bar + the status line.
    static int heightFor(bool showTaskswitch, bool showStatusline);

    // Components by their designer names; null for an unknown name.
    QAction* item(std::string_view name) const;      // menu items; a menu's own action for a menu
    QMenu* menu(std::string_view name) const;
    QToolButton* speedButton(std::string_view name) const;
    QWidget* palettePage(std::string_view caption) const;

    QFrame* Panel1 = nullptr;
    QTabWidget* ButtonPages = nullptr;
    QFrame* aviPanel = nullptr;
    QLabel* StatusLine = nullptr;
    TWindowBar* WindowBar = nullptr;
    QTimer* aviTimer = nullptr;
    QTimer* AutoSaveTimer = nullptr;
    QTimer* Timer1 = nullptr;                  // every second, from creation to the end

    TGeneralOption Options;                    // the general options last applied
    TPointerChain<QWidget> PalettePages;       // the user palette pages, owned by ButtonPages

    // Events and routines that other windows use.
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();
    // The session manager's request before the session ends (logout). With questions allowed
    // it asks as Exit does (the closing question of every modified page) and gives false when
    // the user cancelled, so the logout is cancelled; the pages answered stay closed as after
    // Exit. Without questions it keeps the unsaved texts for recovery and gives true.
    bool SessionEndQuery(bool interactionAllowed);
    void ApplyOptions(const TGeneralOption& opts);
    bool AtLeast1EOpen();
    void ShowHint(const QString& hint);

    // The texts of a language on the menu items and speed buttons (1 German, 2 English; any
    // other value changes nothing).
    void applyLanguageTexts(int language);

    // The busy animation.
    AnimationPlayer* animationPlayer() const { return player_.get(); }
    bool openAnimation(const std::string& fileName);
    void aviTimerTimer();
    // The work-time timer's tick.
    void Timer1Timer();

    // The endpoint other processes post the private messages to (0 when it could not be made).
    uint32_t endpointId() const;
    // Closes the endpoint: its socket goes and no message reaches the window any more.
    void closeEndpoint();

    // The private messages (WM_USER to WM_USER+11).
    void dispatchMessage(uint32_t message, uint32_t wParam, uint32_t lParam) override;
    void MsgHelpContents();
    void MsgProgramHelp();
    void MsgFileNew();
    void MsgFileOpen();
    void MsgNewProject();
    void MsgOpenProject();
    void MsgHelpContext1();
    void MsgHelpContext2();
    void MsgRecalcHeight();
    void MsgReply(uint32_t window);
    void MsgAddonResult();
    void MsgWWWConnect();

    // Menu commands of the main window itself.
    void FileExit();
    void HelpContents();
    void MERIDOLEHelp1Click();
    // Runs the handler of a menu item (or of a speed button without an item), by name.
    void runCommand(const std::string& name);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenus();
    void buildPanel();
    QWidget* buildSpeedButtonGrid();
    void addSpeedButton(QWidget* parent, const SpeedButtonEntry& entry, int left, int top, int size);
    void reportFailure(const std::exception& failure);

    MainFormLinks& links_;
    std::map<std::string, QAction*, std::less<>> items_;
    std::map<std::string, QMenu*, std::less<>> menus_;
    std::map<std::string, QToolButton*, std::less<>> speedButtons_;
    std::map<std::string, QWidget*, std::less<>> pages_;
    std::unique_ptr<AnimationPlayer> player_;
    platform::EndpointNotifier* endpoint_ = nullptr;
    bool activationQueued_ = false;
};

} // namespace workbench

#pragma once
// The launcher's status window: borderless, on top of other windows, centred, 314 x 141, with a
// picture and a title line in a frame and four status lines below. At its first showing it
// launches the class of the first argument (AppletLaunch) and shows the outcome; its timer
// closes it 3.5 seconds after it was made, which ends the program. The applet viewer stays.
#include <QWidget>

#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QTimer;

namespace launcher {

class TLaunchermain : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "NTK Software - MERIDOLE    is working...";
    static constexpr int kWidth = 314;
    static constexpr int kHeight = 141;
    static constexpr int kCloseInterval = 3500;

    // firstArgument: the class file the desktop names, empty when none was given.
    explicit TLaunchermain(std::string firstArgument);
    ~TLaunchermain() override;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QTimer* Timer1 = nullptr;

    int32_t Status = 0;

    // The launch, at the first call only: the libraries, the settings, the argument's check,
    // the applet shown, the status lines.
    void FormActivate();
    void ShowStatus();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string argument_;
    std::string detail_;
    bool launched_ = false;
};

} // namespace launcher

#pragma once

#include "services/PlatformServices.h"
#include "ui/UserDialogs.h"

#include <QApplication>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The application object for a test with widgets, on the offscreen platform
// unless the environment names another.
class WidgetsTestApplication {
public:
    WidgetsTestApplication();

private:
    static inline int Argc = 1;
    static inline char ProgramName[] = "quill_e2e_tests";
    static inline char* Argv[] = {ProgramName, nullptr};

    std::optional<QApplication> App;
};

// Real time, because the device on the other end of the line keeps real
// time; beeps and messages are recorded, so that a failure shows in the test
// instead of waiting for someone to press OK.
class SteadyPlatform : public PlatformServices {
public:
    std::vector<std::pair<int, int>> Beeps;
    std::vector<std::string> Messages;

    std::uint32_t GetTickCount() override
    {
        using namespace std::chrono;
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Beep(int hz, int ms) override { Beeps.emplace_back(hz, ms); }
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void Sleep(int) override {}
};

// The user, answering the window's questions as the test set them: the
// connect prompt once (then Cancel), the file dialogs every time.
class AnsweringDialogs : public UserDialogs {
public:
    std::optional<std::string> ConnectAnswer;
    std::optional<std::string> TextFile;
    std::optional<std::string> LogFile;

    std::optional<AnswerWithOptions> AskConnectAnswer(const std::string&) override
    {
        std::optional<std::string> answer = std::exchange(ConnectAnswer, std::nullopt);
        if (!answer)
            return std::nullopt;
        return AnswerWithOptions{std::move(*answer), std::nullopt};
    }
    std::optional<std::string> AskLogFile() override { return LogFile; }
    std::optional<std::string> AskCaptureFile() override { return std::nullopt; }
    std::optional<std::string> AskPictureFile() override { return std::nullopt; }
    std::optional<std::string> AskMonitorFile() override { return std::nullopt; }
    std::optional<std::string> AskHexSend() override { return std::nullopt; }
    std::optional<LineChoice> AskLineSettings(const LineChoice&) override { return std::nullopt; }
    std::optional<std::string> AskTextFile() override { return TextFile; }
    std::optional<std::string> ClipboardText() override { return std::nullopt; }
};

// Bounds every wait for the device or the window: far above what they need
// on a loaded machine, and only ever reached when something is broken.
inline constexpr int WaitLimitMs = 20000;

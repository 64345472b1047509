// The game's entry: answers --version and --help, otherwise opens the window and runs the
// program on SDL, writing the session down when asked to (--record). Any other argument is
// ignored.
#include <csignal>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/Product.h"
#include "app/Program.h"
#include "app/Recording.h"
#include "platform/help/HelpFile.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/toolkit/SessionFile.h"
#include "platform/toolkit/SessionRecorder.h"

int main(int argc, char** argv) {
    // A reader that goes away (`vantorel --help | head -1`) makes a write fail, which the
    // writer answers, rather than ending the program on the spot.
    std::signal(SIGPIPE, SIG_IGN);
    const TProduct product = GameProduct();
    SetDataFolder(product.DataFolder);
    const ProgramFacts facts{VANTOREL_VERSION, FindHelpFile(kHelpFileName)};
    if (const auto status =
            AnswerCommandLine({argv, std::size_t(argc)}, facts, std::cout, std::cerr))
        return *status;
    std::string recordTo;
    if (const auto status = RecordingFile({argv, std::size_t(argc)}, recordTo, std::cerr))
        return *status;
    // A record that cannot be written is said before any window opens; the file is made only
    // once the game can run.
    std::string why;
    if (!recordTo.empty() && !TSessionFile::Check(recordTo, why)) {
        std::cerr << "vantorel: cannot write the session to " << recordTo << ": " << why << '\n';
        return 1;
    }
    SdlPlatform platform(product);
    std::string error;
    if (!platform.Open(error)) {
        // Said in one line on standard error, and in a message box only where a display that
        // shows one is open: then end.
        platform.ShowErrorBox("Vantorel", error);
        return 1;
    }
    SetPlatform(&platform);
    if (recordTo.empty()) return RunProgram();
    TSessionFile record;
    if (!record.Open(recordTo, why)) {
        std::cerr << "vantorel: cannot write the session to " << recordTo << ": " << why << '\n';
        return 1;
    }
    TSessionRecorder recorder(record.Stream(), recordTo, product.Name);
    recorder.Kept = [&record](std::string& lost) { return record.Keep(lost); };
    const TRect desktop = platform.DesktopUsableRect();
    recorder.Desktop(desktop.Width(), desktop.Height());
    JoyCaps caps;
    JoyPos pos;
    if (platform.JoyGetDevCaps(0, caps) && platform.JoyGetPosEx(0, pos))
        recorder.Joystick(pos.X, pos.Y, pos.Buttons);
    recorder.Ticks = FrameTimerTicks;
    platform.Record(&recorder);
    return RunProgram([&recorder] { recorder.Finish(ClosingExpectations()); });
}

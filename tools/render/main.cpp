// render: a capture of what a device sent, through the terminal's own
// session without a window, written out as the screen's picture and text.

#include "capture/CaptureReader.h"
#include "picture/ScreenPicture.h"
#include "render/HeadlessSession.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: render [--png OUT.png] [--text OUT.txt] [CAPTURE]\n"
    "\n"
    "Feeds the bytes of CAPTURE (standard input when it is missing or \"-\") to\n"
    "the terminal as if the device had sent them, then writes the screen. A\n"
    "capture with CAPTURE.timing beside it is read as script's timing says (the\n"
    "terminal's --capture writes one): only the bytes received, all at once.\n"
    "\n"
    "  --png FILE   the 640 x 288 screen as a PNG image, the graphics layer\n"
    "               over the text\n"
    "  --text FILE  the 24 rows as text (UTF-8, trailing blanks trimmed), \"-\"\n"
    "               for standard output; with neither option the text goes there\n"
    "  --help       this text\n";

constexpr std::size_t PieceBytes = 65536;

struct Options {
    std::string Capture = "-";
    std::optional<std::string> PngPath;
    std::optional<std::string> TextPath;
};

// An empty result means a usage error, which main answers with the usage text and status 2.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    bool captureGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Points at the field that the option fills, or is null when the word is not an output
        // option.
        std::optional<std::string>* output = word == "--png" ? &options.PngPath
                                             : word == "--text" ? &options.TextPath
                                                                : nullptr;
        if (output != nullptr) {
            // An option needs a word after it and may be given once. That word is taken as it
            // stands, so "--text -" stores "-" and does not read it as a capture name.
            if (i + 1 == argc || output->has_value())
                return std::nullopt;
            *output = argv[++i];
        } else if ((word.empty() || word.front() != '-' || word == "-") && !captureGiven) {
            options.Capture = word;
            captureGiven = true;
        } else {
            return std::nullopt;
        }
    }
    if (!options.PngPath && !options.TextPath)
        options.TextPath = "-";
    return options;
}

// Feeds the bytes piece by piece, so that their size does not matter.
bool FeedBytes(std::istream& in, HeadlessSession& session)
{
    std::string piece(PieceBytes, '\0');
    // The last read usually comes up short and sets the fail bit, but its gcount bytes are still
    // fed before the loop tests the stream again.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        session.Feed(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end of input also sets the fail bit, so only the bad bit counts as a read
    // error.
    return !in.bad();
}

// What a capture received; the failure, naming the file and line, or empty.
std::string FeedCapture(const std::string& path, HeadlessSession& session)
{
    CaptureReader capture;
    std::string fault = capture.Open(path);
    std::string piece(PieceBytes, '\0');
    // Read may set fault and end the loop, but the count it returned is fed first.
    while (fault.empty() && capture.NextAt()) {
        const std::size_t count = capture.Read(piece, fault);
        session.Feed(std::string_view(piece.data(), count));
    }
    return fault;
}

bool WriteText(const std::string& path, const std::string& text)
{
    if (path == "-") {
        // The flush forces the text out now, so that a failed write shows in the stream state
        // tested next.
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing writes out what is still buffered, so the state is tested only afterwards. A file
    // that could not be opened also ends up as false here.
    file.close();
    return static_cast<bool>(file);
}

int Fail(const std::string& what)
{
    std::cerr << "render: " << what << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Help is recognised only as the sole argument. Next to other words it goes through
    // ParseOptions like any other word.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << Usage;
        return 0;
    }
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << Usage;
        return 2;
    }

    HeadlessSession session;
    if (options->Capture == "-") {
        if (!FeedBytes(std::cin, session))
            return Fail("cannot read standard input");
    } else if (const std::string fault = FeedCapture(options->Capture, session); !fault.empty()) {
        return Fail("cannot read " + fault);
    }

    // The picture is written before the text, so when it fails the text is not written at all.
    if (options->PngPath) {
        if (const std::string failure = SavePicture(*options->PngPath, session.ScreenImage()); !failure.empty())
            return Fail("cannot write " + *options->PngPath + ": " + failure);
    }
    if (options->TextPath && !WriteText(*options->TextPath, session.ScreenText()))
        return Fail("cannot write " + *options->TextPath);
    return 0;
}

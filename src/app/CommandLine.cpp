/*
 * Turns the arguments, a profile's answer and the environment's answer into one result: text to
 * print, a fault with an exit status, or the options to start with. A single option table feeds
 * the parser, the help text and the list of what a profile may set. Reading runs from the parse
 * through the options that only print to the values, and last to the choice of the connect answer.
 * Later checks lean on values stored by earlier ones, so their order matters. The first fault ends
 * the reading, and what was gathered until then is dropped.
 */
#include "app/CommandLine.h"

#include "serial/LineSettings.h"
#include "serial/SettingChoices.h"
#include "services/OneLineText.h"
#include "terminal/ConnectAnswer.h"
#include "terminal/PortChoices.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Names holds the short form, if there is one, before the long form: ProfileOptions takes the last
// name as the one a profile uses.
struct OptionEntry {
    QStringList Names;
    QString ValueName;   // empty for a switch
    QString Description;
};

// Every option, for the parser and for --help alike.
const std::vector<OptionEntry>& OptionTable()
{
    // Built at the first call and kept until the program ends, so references into it stay good.
    static const std::vector<OptionEntry> table = {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("show this text and end")},
        {{QStringLiteral("version")}, {}, QStringLiteral("show the version and the build's date and end")},
        {{QStringLiteral("l"), QStringLiteral("list")}, {}, QStringLiteral("print the ports found, as the CONNECT prompt offers them")},
        {{QStringLiteral("scale")}, QStringLiteral("N"),
         QStringLiteral("draw the window N times larger, pixel for pixel (1 to 4)")},
        {{QStringLiteral("reconnect")}, {},
         QStringLiteral("wait for a failed port to come back and open it again")},
        {{QStringLiteral("dtr")}, QStringLiteral("on|off"), QStringLiteral("set DTR on or off right after each open")},
        {{QStringLiteral("rts")}, QStringLiteral("on|off"), QStringLiteral("set RTS on or off right after each open")},
        {{QStringLiteral("enter")}, QStringLiteral("cr|lf|crlf"),
         QStringLiteral("what Enter sends: CR (as without it), LF or CR LF")},
        {{QStringLiteral("lf-crlf")}, {}, QStringLiteral("LF from the device also returns to column 1")},
        {{QStringLiteral("utf8")}, {}, QStringLiteral("show UTF-8 from the device as its characters")},
        {{QStringLiteral("echo")}, {},
         QStringLiteral("draw what is typed on the screen too (Alt+E toggles it)")},
        {{QStringLiteral("log")}, QStringLiteral("FILE"),
         QStringLiteral("log what reaches the screen to FILE from the start")},
        {{QStringLiteral("log-time")}, {},
         QStringLiteral("begin each logged line with the local time it arrived")},
        {{QStringLiteral("capture")}, QStringLiteral("FILE"),
         QStringLiteral("capture the line both ways, timed, to FILE and FILE.timing")},
        {{QStringLiteral("replay")}, QStringLiteral("FILE"),
         QStringLiteral("play a capture as if the device sent it")},
        {{QStringLiteral("speed")}, QStringLiteral("N"), QStringLiteral("replay N times as fast as recorded")},
        {{QStringLiteral("instant")}, {}, QStringLiteral("replay everything at once")},
        {{QStringLiteral("picture")}, QStringLiteral("FILE"),
         QStringLiteral("with --replay: no window; the last screen as a PNG")},
        {{QStringLiteral("monitor")}, {},
         QStringLiteral("open the line monitor at start (Alt+M opens it later)")},
    };
    return table;
}

std::string Text(const QString& text)
{
    // Gives UTF-8, which suits messages and option names. File names and answers go through
    // QFile::encodeName instead, to become the bytes the file system uses.
    return text.toStdString();
}

// An option as it is typed: "-l", "--list".
QString Dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Builds the left column of the help: "-h, --help" for a switch with two names, "--scale N" for an
// option with a value.
QString OptionNames(const OptionEntry& option)
{
    QStringList names;
    for (const QString& name : option.Names)
        names << Dashed(name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.ValueName.isEmpty())
        text += QLatin1Char(' ') + option.ValueName;
    return text;
}

std::string HelpText()
{
    QString options;
    // The width of -19 pads the names on the right, so descriptions start in column 23. The
    // longest entry, "--enter cr|lf|crlf", takes 18; one above 19 would not be cut but would push
    // its description out of line. The second arg() also looks through the text the first one put
    // in, so the names must hold no "%" with a digit.
    for (const OptionEntry& option : OptionTable())
        options += QStringLiteral("  %1 %2\n").arg(OptionNames(option), -19).arg(option.Description);
    // Only the option rows come from the table. The prose around them is fixed text, so a change
    // to how an option behaves has to be made here as well.
    return Text(QStringLiteral(
        "Usage: quillmoor [OPTION]... [PORT:BAUD | @NAME]\n"
        "A serial-line terminal with an 80 x 24 text screen and a graphics layer on\n"
        "which the device draws. Right-click the screen (or press Menu) for the menu.\n"
        "\n"
        "PORT:BAUD[:FRAME][:FLOW] connects at start, as that answer to the CONNECT\n"
        "prompt would. BAUD is 1 to 2147483647. FRAME is the data bits (5 to 8),\n"
        "the parity (N, E, O, M or S) and the stop bits (1 or 2), as in 7E1; FLOW is\n"
        "none, rtscts or xonxoff; either may come first. Without them the line runs\n"
        "8N1 without flow control. The answer is read from the right: FRAME and FLOW,\n"
        "then BAUD, and PORT is everything before it, so PORT may hold colons; a PORT\n"
        "without \"/\" is looked up under /dev/. A port that does not open shows the\n"
        "message, then the prompt; with --reconnect it is waited for.\n"
        "PORT may be a board on the network: rfc2217://HOST:PORT for an RFC 2217\n"
        "server such as ser2net (it sets BAUD, FRAME and FLOW on the board's line),\n"
        "or tcp://HOST:PORT for raw TCP (bytes as they are; BAUD and FRAME have no\n"
        "effect, and no break is sent). HOST is a name, an IPv4 address or an IPv6\n"
        "address in brackets. A host that does not answer within 5 s fails; with\n"
        "--reconnect a dropped connection is tried again after 1 s, then twice as\n"
        "long each time, up to every 30 s. For example:\n"
        "  quillmoor ttyUSB0:115200\n"
        "  quillmoor ttyUSB0:9600:7E1:rtscts\n"
        "  quillmoor /dev/serial/by-id/usb-Raspberry_Pi_Pico-if00:9600\n"
        "  quillmoor /dev/serial/by-path/pci-0000:00:14.0-usb-0:1.0-port0:115200:8N2\n"
        "  quillmoor rfc2217://lab-pi:3000:115200\n"
        "  quillmoor tcp://[::1]:4000:9600\n"
        "\n"
        "Options:\n") + options + QStringLiteral(
        "\n"
        "While connected, Alt+B sends a break, Alt+D and Alt+R toggle DTR and RTS\n"
        "and Alt+T pulses DTR (off for 100 ms, then on: what resets most boards);\n"
        "each says what it did in the status line for two seconds (\"DTR off\",\n"
        "\"no modem lines\" on a pseudo-terminal or a tcp:// line).\n"
        "--echo (Alt+E toggles it) draws what is typed as if the device had sent it\n"
        "back: text, Enter, Backspace and Tab; not the cursor keys, a paste or a hex\n"
        "send. Shift+PgUp, Shift+PgDn, Shift+Home and Shift+End scroll back, as the\n"
        "wheel does.\n"
        "Alt+P saves the screen, with its drawing, as a PNG picture.\n"
        "Alt+M opens the line monitor: every byte both ways since it opened (the\n"
        "last MiB), each chunk timed since the line opened or by the wall clock, as\n"
        "text with escapes or as hex and ASCII, with search, copy and save.\n"
        "Alt+X sends bytes written as hex, C escapes or quoted text at once:\n"
        "  01 02 ff    \\x1b[2J    \"AT\\r\"    \\r\\n\n"
        "Alt+S shows the open line's PORT:BAUD:FRAME:FLOW and what Enter sends, to\n"
        "change: a new baud, frame or flow control is set without closing the line\n"
        "where the port can (a local device, an RFC 2217 server), else it reopens.\n"
        "--log-time begins each line of the log with the local time its first byte\n"
        "arrived, as 2027-01-04T14:03:22.517 and a blank; a line ends with LF.\n"
        "--capture writes what the device sent and what was sent to it as script\n"
        "does: scriptreplay --log-io FILE --log-timing FILE.timing plays it back.\n"
        "--replay FILE plays one in the window (\"replay\" shows for \"running\"; keys\n"
        "go nowhere) at the recorded pace, --speed N times as fast, or --instant;\n"
        "without FILE.timing beside it, FILE is a bare byte file, played at once.\n"
        "--replay FILE --picture OUT.png needs no display: the capture plays at once\n"
        "and the last screen is written as the window shows it (--scale too).\n"
        "--utf8 shows each character with its glyph in the screen's code page 437\n"
        "font, and a box where the font has none; the log keeps the bytes received.\n"
        "\n"
        "@NAME takes the profile NAME from $XDG_CONFIG_HOME/quillmoor/quillmoor.conf\n"
        "(~/.config/..., on Windows %LOCALAPPDATA%\\Quillmoor\\quillmoor.conf): its\n"
        "answer and its options, under the options given with it, which win. Each\n"
        "[NAME] section holds KEY = VALUE lines: answer = PORT:BAUD[:FRAME][:FLOW],\n"
        "and any long option by its name, a switch as yes or no:\n"
        "  [pico]\n"
        "  answer = ttyACM0:115200:8N1\n"
        "  log = /home/u/pico.log\n"
        "  echo = yes\n"
        "The CONNECT prompt takes @NAME for the profile's answer alone. A fault in\n"
        "the file is told with its line, and the program starts as without it.\n"
        "Without PORT:BAUD or @NAME the answer in QUILLMOOR_CONNECT is used, if set.\n"
        "QT_SCALE_FACTOR scales every Qt program; --scale multiplies it.\n"
        "When the window closes, what the terminal could not interpret is written to\n"
        "ErrorList.TXT in the working folder.\n"));
}

std::string VersionText()
{
    // Both macros must be string literals, since they are joined to their neighbours at compile
    // time.
    return "Quillmoor " QUILLMOOR_VERSION " (built " QUILLMOOR_BUILD_DATE ")\n";
}

// Lists one port a line with the details lined up. Without ports the text is empty, which is how
// ReadCommandLine knows to say that none were found.
std::string PortListText(PortEnumerator& ports)
{
    const std::vector<PortChoice> choices = PortChoices(ports.AvailablePorts(), "");
    // The widest answer has to be known before the first line is written, hence two passes. With
    // answers of 12 and 9 bytes, 3 and 6 blanks follow, so both details start after 15. An answer
    // without details gets no trailing blanks.
    std::size_t width = 0;
    for (const PortChoice& choice : choices)
        width = std::max(width, choice.Answer.size());
    std::string text;
    for (const PortChoice& choice : choices) {
        text += choice.Answer;
        if (!choice.Details.empty())
            text += std::string(width - choice.Answer.size() + 3, ' ') + choice.Details;
        text += '\n';
    }
    return text;
}

// Starts from a new CommandLine, so no option read before the fault reaches the caller. Error is
// the full line for the terminal; Fault is the bare reason, without the program's name or the
// hint.
CommandLine Failure(const QString& what)
{
    CommandLine result;
    result.Error = Text(QStringLiteral("quillmoor: %1; try --help\n").arg(what));
    result.Fault = Text(what);
    result.ExitStatus = UsageErrorStatus;
    return result;
}

// Leaves the exit status as it starts out, even with an error text: finding no ports is told but
// is no usage error.
CommandLine Printed(std::string output, std::string error = {})
{
    CommandLine result;
    result.Output = std::move(output);
    result.Error = std::move(error);
    return result;
}

// Answers are bytes in the local 8-bit encoding, as file names are.
QString Shown(std::string_view bytes)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// What is wrong with an answer, or nothing: the connect prompt's rule.
QString AnswerFault(const std::string& answer)
{
    const std::optional<ConnectAnswerFault> fault = FindConnectAnswerFault(answer);
    // An empty string means that the answer is good, which callers test with isEmpty().
    return fault ? Shown(AnswerFaultLine(answer, *fault)) : QString();
}

// Whether an answer asks for RTS/CTS flow control, whose handshake drives RTS.
bool HandshakeDrivesRts(const std::string& answer)
{
    LineSettings settings;
    const auto target = ParseConnectAnswer(answer);
    // The order counts: the target may be looked into only if the answer parsed, and Flow says
    // something only once the settings text was applied. An answer that fails either step gives
    // false, so its fault must be found by AnswerFault.
    return target && ApplySettingsText(target->Settings, settings) && settings.Flow == FlowControl::RtsCts;
}

// The words accepted by --enter; the count in the type has to grow with the list.
constexpr SettingChoices::Choices<EnterSends, 3> EnterWords{{
    {"cr", EnterSends::Cr}, {"lf", EnterSends::Lf}, {"crlf", EnterSends::CrLf},
}};

// The value of an option that takes one of a few words, in any case; nothing for any other.
template <typename Value, std::size_t N>
std::optional<Value> Chosen(const QString& given, const SettingChoices::Choices<Value, N>& words)
{
    return SettingChoices::Parse(given.toStdString(), words);
}

// What is wrong with the options of a replay, or nothing; sets the pace.
QString ReplayFault(const QCommandLineParser& parser, StartOptions& options)
{
    // Wants ReplayFile and PictureFile filled in already, because it judges the options against
    // each other by them.
    const bool speed = parser.isSet(QStringLiteral("speed"));
    const bool instant = parser.isSet(QStringLiteral("instant"));
    if (options.ReplayFile.empty()) {
        // Without a replay these three have nothing to act on. They are tried in this order, so
        // with both --instant and --speed given the message names --speed.
        for (const auto& [given, name] : {std::pair{speed, "--speed"}, std::pair{instant, "--instant"},
                                          std::pair{!options.PictureFile.empty(), "--picture"}}) {
            if (given)
                return QStringLiteral("%1 goes with --replay FILE").arg(QLatin1String(name));
        }
        return {};
    }
    if (parser.isSet(QStringLiteral("reconnect")))
        return QStringLiteral("--reconnect has no port to wait for in a replay");
    // A pace contradicts playing at once, which --picture asks for as much as --instant does. When
    // all three are given, the message names --instant.
    if (speed && (instant || !options.PictureFile.empty()))
        return QStringLiteral("--speed does not go with %1, which plays the capture at once")
            .arg(QLatin1String(instant ? "--instant" : "--picture"));
    // A picture needs only the last screen, so it implies playing at once without --instant.
    options.Pace.Instant = instant || !options.PictureFile.empty();
    if (speed) {
        const QString value = parser.value(QStringLiteral("speed"));
        bool number = false;
        options.Pace.Speed = value.toDouble(&number);
        // Written as !(Speed > 0) because that also holds for NaN, which a test for <= 0 would let
        // through. Infinity passes that test and is caught by isfinite.
        if (!number || !(options.Pace.Speed > 0) || !std::isfinite(options.Pace.Speed))
            return QStringLiteral("--speed takes a number above 0, such as 2 or 0.5, not '%1'").arg(value);
    }
    return {};
}

QString UnknownOption(const QString& name)
{
    return QStringLiteral("unknown option '%1'").arg(Dashed(name));
}

} // namespace

// The arguments begin with the program's name, as QCommandLineParser expects. The caller looks up
// the profile and the environment variable and hands their answers in; an empty string stands for
// none. On success the result carries either text to print or OpenWindow with the options.
CommandLine ReadCommandLine(const QStringList& arguments, const std::string& environmentAnswer, PortEnumerator& ports,
                            const std::string& profileAnswer)
{
    QCommandLineParser parser;
    std::vector<QCommandLineOption> options;
    for (const OptionEntry& entry : OptionTable()) {
        // An empty value name makes the option a switch; any other makes the parser demand a
        // value.
        options.emplace_back(entry.Names, entry.Description, entry.ValueName);
        parser.addOption(options.back());
    }
    const auto isSet = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };

    // parse() reports a fault by its result, where process() would print it and end the program
    // itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option gets a message of its own, naming the first one only. For other
        // faults, such as a missing value, Qt's sentence loses its full stop and capitals to fit
        // before "; try --help".
        return Failure(unknown.isEmpty() ? parser.errorText().remove(QLatin1Char('.')).toLower() : UnknownOption(unknown.first()));
    }
    // The options that only print are handled before any value is checked, so --help works beside
    // a wrong --scale. Given together, help wins over version, and version over the list.
    if (isSet("help"))
        return Printed(HelpText());
    if (isSet("version"))
        return Printed(VersionText());
    if (isSet("list")) {
        // The list goes to the output and the note about finding none to the error text, so a
        // script reading the list sees only ports.
        const std::string list = PortListText(ports);
        // Pseudo-terminals are never found: they are typed as a path.
        return Printed(list, list.empty() ? "quillmoor: no serial ports found\n" : "");
    }

    CommandLine result;
    result.OpenWindow = true;
    result.Options.Reconnect = isSet("reconnect");
    // A reference into the result, so what is set through it below is returned with it.
    TerminalOptions& terminal = result.Options.Terminal;
    // Each name is paired with a pointer to the member it sets, so one body serves both lines. An
    // option that was not given leaves its member untouched.
    for (const auto& [name, line] : {std::pair{"dtr", &ModemLinesAtOpen::Dtr}, std::pair{"rts", &ModemLinesAtOpen::Rts}}) {
        if (!isSet(name))
            continue;
        const QString value = parser.value(QString::fromLatin1(name));
        const auto on = Chosen(value, SettingChoices::OnOffWords);
        // Asks whether the word was known, not whether it was "on": "off" is found too, and holds
        // false.
        if (!on)
            return Failure(QStringLiteral("--%1 takes on or off, not '%2'").arg(QLatin1String(name), value));
        terminal.ModemLines.*line = *on;
    }
    if (isSet("enter")) {
        const QString value = parser.value(QStringLiteral("enter"));
        const auto enter = Chosen(value, EnterWords);
        if (!enter)
            return Failure(QStringLiteral("--enter takes cr, lf or crlf, not '%1'").arg(value));
        terminal.Enter = *enter;
    }
    // The order is LF first, then UTF-8. Both are bools, so swapping them would compile and
    // exchange the two options unnoticed.
    terminal.Inbound = {isSet("lf-crlf"), isSet("utf8")};
    terminal.LogTime = isSet("log-time");
    terminal.Echo = isSet("echo");
    if (isSet("log")) {
        const QString file = parser.value(QStringLiteral("log"));
        // "--log=" satisfies the parser with an empty value, so emptiness has to be checked here.
        if (file.isEmpty())
            return Failure(QStringLiteral("--log needs a file name"));
        result.Options.LogFile = QFile::encodeName(file).toStdString();
    }
    result.Options.Monitor = isSet("monitor");
    // The same pairing for options that take a file. A name must not be empty, because an empty
    // member is what later checks read as "not given".
    for (const auto& [name, file] : {std::pair{"capture", &StartOptions::CaptureFile},
                                     std::pair{"replay", &StartOptions::ReplayFile},
                                     std::pair{"picture", &StartOptions::PictureFile}}) {
        if (!isSet(name))
            continue;
        const QString value = parser.value(QString::fromLatin1(name));
        if (value.isEmpty())
            return Failure(QStringLiteral("--%1 needs a file name").arg(QLatin1String(name)));
        result.Options.*file = QFile::encodeName(value).toStdString();
    }
    // Has to follow the loop above, which stores the replay and picture files that it goes by. It
    // also sets the pace.
    if (const QString fault = ReplayFault(parser, result.Options); !fault.isEmpty())
        return Failure(fault);
    if (result.Options.Monitor && !result.Options.PictureFile.empty())
        return Failure(QStringLiteral("--monitor needs the window, which --picture does without"));
    // Derived from the file name, so the two cannot disagree; below it also decides whether an
    // answer is looked for.
    terminal.Replay = !result.Options.ReplayFile.empty();
    if (isSet("scale")) {
        const QString value = parser.value(QStringLiteral("scale"));
        bool number = false;
        result.Options.Scale = value.toInt(&number);
        // The flag catches what is no whole number, such as "2.5" or "big"; the bounds catch the
        // rest, such as 9.
        if (!number || result.Options.Scale < MinScale || result.Options.Scale > MaxScale)
            return Failure(QStringLiteral("--scale takes 1, 2, 3 or 4, not '%1'").arg(value));
    }
    QStringList answers = parser.positionalArguments();
    if (answers.size() > 1)
        return Failure(QStringLiteral("one PORT:BAUD at most, not %1").arg(answers.size()));
    // A profile stands for its answer; one without names none, not even the environment's.
    QString source = QLatin1String(ConnectVariable);
    // "@pico" becomes the profile name "pico" and stays whole in source, which opens the message
    // if the profile's answer is wrong.
    if (!answers.isEmpty() && answers.first().startsWith(QLatin1Char('@'))) {
        source = answers.first();
        result.Options.Profile = QFile::encodeName(source.mid(1)).toStdString();
        if (result.Options.Profile.empty())
            return Failure(QStringLiteral("'@' names no profile: @NAME"));
        // Emptied so that "@pico" is not taken for an answer itself further down. This must come
        // after source has copied it.
        answers.clear();
        // Returns ahead of the replay check, so a profile without an answer may go with --replay,
        // while one with an answer is refused there.
        if (profileAnswer.empty())
            return result;
    }
    // A replay is its own port: the environment's answer is for the terminal's usual start.
    if (terminal.Replay) {
        // A profile that gets this far has an answer, so it names a port just as a typed argument
        // does.
        if (!answers.isEmpty() || !result.Options.Profile.empty())
            return Failure(QStringLiteral("--replay plays a capture in place of a port: no PORT:BAUD with it"));
        return result;
    }
    // An empty variable names no answer; an empty argument is a wrong one.
    const bool fromArgument = !answers.isEmpty();
    const bool fromProfile = !result.Options.Profile.empty();
    // The argument comes first, then the profile, then the environment. The first two cannot meet,
    // as a profile has emptied the argument list.
    const std::string answer = fromArgument ? QFile::encodeName(answers.first()).toStdString()
                               : fromProfile ? profileAnswer
                                             : environmentAnswer;
    if (fromArgument || !answer.empty()) {
        QString fault = AnswerFault(answer);
        // Looked at only when the answer itself is good, since the flow control is read out of it.
        // "ttyUSB0:9600:rtscts" with --rts on ends here: two masters for one line.
        if (fault.isEmpty() && terminal.ModemLines.Rts && HandshakeDrivesRts(answer))
            fault = QStringLiteral("'%1': --rts does not go with rtscts flow control, whose handshake drives RTS")
                        .arg(Shown(OneLineText(answer)));
        // A typed answer is in plain view, so its fault stands alone. Otherwise the message starts
        // with where the answer came from, the variable's name or "@pico".
        if (!fault.isEmpty())
            return Failure(fromArgument ? fault : QStringLiteral("%1: %2").arg(source, fault));
    }
    // May be empty here, when neither an argument, a profile nor the environment gave an answer.
    result.Options.ConnectAnswer = answer;
    return result;
}

// Tells the profile reader which keys exist and which of them take a value: "scale" does, "echo"
// is a switch. An option added to the table can be set in a profile at once, unless it is left out
// by name below.
std::vector<ProfileOption> ProfileOptions()
{
    std::vector<ProfileOption> options;
    for (const OptionEntry& entry : OptionTable()) {
        const QString& name = entry.Names.back();
        // These three print and end, so they make no sense as settings for a start.
        if (name != QLatin1String("help") && name != QLatin1String("version") && name != QLatin1String("list"))
            options.push_back({Text(name), !entry.ValueName.isEmpty()});
    }
    return options;
}

/*
 * Turns a play script into a list of PlaySteps, one per line that holds words, or into one error
 * naming the line. ParsePlayScript strips comments and carriage returns, skips blank lines, and
 * passes each line to ParseLine. ParseLine splits the line into words, dispatches on the first,
 * checks word counts and ranges through the helpers, and fills a step. Helpers signal a problem by
 * throwing ParseError, which is caught once per line, so the first bad line ends parsing and no
 * steps are kept.
 */
#include "PlayScript.h"

#include "CliMessages.h"
#include "document/TileCodes.h"
#include "frame/Accelerators.h"

#include <charconv>
#include <limits>
#include <map>
#include <sstream>

namespace krav::cli {

namespace {

using Words = std::vector<std::string>;

// Carries the message for a bad line. It is thrown by the helpers and caught only in
// ParsePlayScript, which prefixes the line number.
struct ParseError {
    std::string what;
};

Words SplitWords(const std::string& line) {
    Words words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Base-10 only, and the whole word must be consumed: "12x", "+5" and a value beyond 64 bits are
// all refused as not a number.
std::int64_t Number(const std::string& word) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        throw ParseError{cli_messages::NotANumber(word)};
    return value;
}

// A number that does not fit is refused, never cut: 4294967796 must not become 500.
int Int(const std::string& word) {
    // 4294967796 fits in 64 bits but is above 2147483647, so it is refused here rather than
    // narrowed.
    const std::int64_t value = Number(word);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ParseError{cli_messages::NumberOutOfRange(word)};
    return static_cast<int>(value);
}

// Bounds are inclusive. words[0] always exists because ParseLine only receives lines with at least
// one word.
void NeedWords(const Words& words, std::size_t least, std::size_t most) {
    if (words.size() < least || words.size() > most)
        throw ParseError{cli_messages::WrongWordCount(words[0])};
}

// True means the left button. Any other word, including a modifier, is an error.
bool Button(const std::string& word) {
    if (word == "left")
        return true;
    if (word == "right")
        return false;
    throw ParseError{cli_messages::ExpectedButton(word)};
}

// Modifier words after the fixed ones: shift, ctrl, and (for move) left and right.
void Modifiers(const Words& words, std::size_t from, PlayStep& step, bool buttonsAllowed) {
    // Modifiers may come in any order and may repeat. When buttonsAllowed is false, "left" and
    // "right" are refused as unknown modifiers.
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "shift")
            step.shift = true;
        else if (word == "ctrl")
            step.ctrl = true;
        else if (buttonsAllowed && word == "left")
            step.left = true;
        else if (buttonsAllowed && word == "right")
            step.right = true;
        else
            throw ParseError{cli_messages::UnknownModifier(word)};
    }
}

ViewKey KeyNamed(const std::string& name) {
    static const std::map<std::string, ViewKey> keys = {
        {"escape", ViewKey::Escape}, {"tab", ViewKey::Tab},
        {"pageup", ViewKey::PageUp}, {"pagedown", ViewKey::PageDown},
        {"left", ViewKey::Left},     {"up", ViewKey::Up},
        {"right", ViewKey::Right},   {"down", ViewKey::Down},
        {"home", ViewKey::Home},     {"end", ViewKey::End}};
    const auto found = keys.find(name);
    if (found == keys.end())
        throw ParseError{cli_messages::UnknownKey(name)};
    return found->second;
}

// Splits "expect-text PANE TEXT" keeping TEXT exactly (spaces included) after one separator.
std::string RestAfterWords(const std::string& line, int words) {
    // Each pass skips blanks and then one word. For "expect-text 2  hi" with 2 words, at stops on
    // the first blank after "2", and exactly that one blank is dropped, giving " hi".
    std::size_t at = 0;
    for (int i = 0; i < words; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        // The pane was the last word, so the expected text is empty.
        if (at == std::string::npos)
            return {};
    }
    return line.substr(at + 1);
}

PlayStep ParseLine(const std::string& line) {
    const Words w = SplitWords(line);
    // Blank and comment-only lines were skipped by the caller, so w has a first word.
    const std::string& verb = w[0];
    PlayStep s;
    using K = PlayStep::Kind;
    if (verb == "size") {
        NeedWords(w, 3, 3);
        s = {.kind = K::Size, .a = Int(w[1]), .b = Int(w[2])};
        // Both dimensions must lie in 1 to 16384.
        if (s.a < 1 || s.b < 1 || s.a > 16384 || s.b > 16384)
            throw ParseError{cli_messages::SIZE_OUT_OF_RANGE};
    } else if (verb == "tool" || verb == "command") {
        NeedWords(w, 2, 2);
        // The id is not checked here; a command the hub refuses is reported when the step runs.
        s = {.kind = verb == "tool" ? K::Tool : K::Command, .a = Int(w[1])};
    } else if (verb == "answer") {
        NeedWords(w, 2, 2);
        if (w[1] != "yes" && w[1] != "no")
            throw ParseError{cli_messages::ExpectedYesOrNo(w[1])};
        s = {.kind = K::Answer, .yes = w[1] == "yes"};
    } else if (verb == "tile") {
        NeedWords(w, 3, 3);
        if (w[1] != "fore" && w[1] != "back")
            throw ParseError{cli_messages::ExpectedForeOrBack(w[1])};
        // yes is true for the foreground tile and false for the background.
        s = {.kind = K::Tile, .a = Int(w[2]), .yes = w[1] == "fore"};
        if (s.a < 0 || s.a >= 190)
            throw ParseError{cli_messages::NoSuchTile(w[2])};
    } else if (verb == "object") {
        NeedWords(w, 2, 2);
        s = {.kind = K::Object, .a = Int(w[1])};
        // Negative values are refused first, so the cast to Cell never receives one.
        if (s.a < 0 || !SpecialObjectOf(static_cast<Cell>(s.a)))
            throw ParseError{cli_messages::NoSuchObject(w[1])};
    } else if (verb == "down" || verb == "up") {
        // A button, x and y, then up to two modifiers.
        NeedWords(w, 4, 6);
        s = {.kind = verb == "down" ? K::Down : K::Up, .a = Int(w[2]), .b = Int(w[3])};
        (Button(w[1]) ? s.left : s.right) = true;
        Modifiers(w, 4, s, false);
    } else if (verb == "move") {
        // x and y, then up to four modifier words. Naming no button means none is held during the
        // move.
        NeedWords(w, 3, 7);
        s = {.kind = K::Move, .a = Int(w[1]), .b = Int(w[2])};
        Modifiers(w, 3, s, true);
    } else if (verb == "dblclick") {
        NeedWords(w, 4, 4);
        s = {.kind = K::DoubleClick, .a = Int(w[2]), .b = Int(w[3])};
        (Button(w[1]) ? s.left : s.right) = true;
    } else if (verb == "key") {
        // A key name, then up to two modifiers.
        NeedWords(w, 2, 4);
        s = {.kind = K::Key, .key = KeyNamed(w[1])};
        Modifiers(w, 2, s, false);
    } else if (verb == "wheel") {
        NeedWords(w, 4, 6);
        // The wheel delta, then the pointer's x and y.
        s = {.kind = K::Wheel, .a = Int(w[1]), .b = Int(w[2]), .c = Int(w[3])};
        Modifiers(w, 4, s, false);
    } else if (verb == "tick") {
        NeedWords(w, 4, 4);
        // A timer id and the point passed with the tick.
        s = {.kind = K::Tick, .a = Int(w[1]), .b = Int(w[2]), .c = Int(w[3])};
    } else if (verb == "new") {
        NeedWords(w, 1, 1);
        s = {.kind = K::New};
    } else if (verb == "view") {
        NeedWords(w, 2, 2);
        s = {.kind = K::View, .a = Int(w[1])};
    } else if (verb == "save") {
        NeedWords(w, 2, 2);
        s = {.kind = K::Save, .text = w[1]};
    } else if (verb == "close") {
        NeedWords(w, 1, 1);
        s = {.kind = K::Close};
    } else if (verb == "accel") {
        NeedWords(w, 2, 2);
        s = {.kind = K::Accel, .a = CommandOfKeys(w[1])};
        // CommandOfKeys gives 0 when the key combination has no command.
        if (s.a == 0)
            throw ParseError{cli_messages::NoCommandForKeys(w[1])};
    } else if (verb == "expect-cell") {
        NeedWords(w, 4, 4);
        // The expected value uses Number rather than Int, so it keeps all 64 bits for the
        // comparison.
        s = {.kind = K::ExpectCell, .a = Int(w[1]), .b = Int(w[2]), .value = Number(w[3])};
    } else if (verb == "expect-flags") {
        NeedWords(w, 2, 2);
        s = {.kind = K::ExpectFlags, .a = Int(w[1])};
    } else if (verb == "expect-text") {
        // Only the pane is required. The text may be empty or hold any number of words, so there
        // is no upper word count.
        if (w.size() < 2)
            throw ParseError{cli_messages::EXPECT_TEXT_NEEDS_PANE};
        s = {.kind = K::ExpectText, .a = Int(w[1]), .text = RestAfterWords(line, 2)};
        // Panes are numbered 1 to 5.
        if (s.a < 1 || s.a > 5)
            throw ParseError{cli_messages::NoSuchPane(w[1])};
    } else if (verb == "print") {
        // "print cell" has its own word count. The other print forms need exactly two words.
        if (w.size() >= 2 && w[1] == "cell") {
            NeedWords(w, 4, 4);
            s = {.kind = K::PrintCell, .a = Int(w[2]), .b = Int(w[3])};
        } else if (w.size() == 2 && w[1] == "flags") {
            s = {.kind = K::PrintFlags};
        } else if (w.size() == 2 && w[1] == "status") {
            s = {.kind = K::PrintStatus};
        } else if (w.size() == 2 && w[1] == "checks") {
            s = {.kind = K::PrintChecks};
        } else if (w.size() == 2 && w[1] == "modified") {
            s = {.kind = K::PrintModified};
        } else {
            throw ParseError{cli_messages::PRINT_WHAT};
        }
    } else {
        throw ParseError{cli_messages::UnknownCommand(verb)};
    }
    // Checked once the step is built: both coordinates must lie in 0 to 1023.
    if ((s.kind == K::ExpectCell || s.kind == K::PrintCell) &&
        (s.a < 0 || s.a > 1023 || s.b < 0 || s.b > 1023))
        throw ParseError{cli_messages::NO_SUCH_CELL};
    return s;
}

} // namespace

PlayScript ParsePlayScript(std::istream& in) {
    PlayScript script;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A '#' anywhere starts a comment, so an expect-text line cannot expect a '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        // Removes the carriage return of a CRLF line, which would otherwise end the last word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (SplitWords(line).empty())
            continue;
        try {
            PlayStep step = ParseLine(line);
            // Line numbers are 1-based and count blank and comment lines, so they match the script
            // file.
            step.line = number;
            script.steps.push_back(std::move(step));
        } catch (const ParseError& error) {
            // Gives, for example, "7: " and the message. The steps are cleared so a caller never
            // runs part of a bad script.
            script.error = std::to_string(number) + ": " + error.what;
            script.steps.clear();
            return script;
        }
    }
    return script;
}

} // namespace krav::cli

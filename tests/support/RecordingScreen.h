/*
 * Stands in for the screen and writes down the operations it is asked for as readable text, so a
 * test can compare Calls with a list of strings. The overrides hand their name and arguments to
 * Record, which formats them through the Text overloads; erase extents are turned into their names
 * first. Arguments are kept as given, with no clamping or defaults, so CursorUp(0) is recorded as
 * "CursorUp(0)".
 */
#pragma once

#include "screen/ScreenTarget.h"

#include <cstdint>
#include <string>
#include <vector>

// A screen that keeps no cells and records every operation asked of it, in
// order, as its name and arguments: "CursorPosition(10, 5)",
// "EraseInLine(ToCursor)", "SetBold()".
class RecordingScreen : public ScreenTarget {
public:
    // Grows until the test clears it; the class itself does not empty it, not even on
    // ResetRendition.
    std::vector<std::string> Calls;

    void CursorUp(std::int32_t count) override { Record("CursorUp", count); }
    void CursorDown(std::int32_t count) override { Record("CursorDown", count); }
    void CursorForward(std::int32_t count) override { Record("CursorForward", count); }
    void CursorBack(std::int32_t count) override { Record("CursorBack", count); }
    // The column comes first, so "CursorPosition(10, 5)" is column 10 of row 5.
    void CursorPosition(std::int32_t col, std::int32_t row) override { Record("CursorPosition", col, row); }
    void EraseInDisplay(EraseExtent extent) override { Record("EraseInDisplay", ExtentName(extent)); }
    void EraseInLine(EraseExtent extent) override { Record("EraseInLine", ExtentName(extent)); }
    void ResetRendition() override { Record("ResetRendition"); }
    void SetBold() override { Record("SetBold"); }
    void SetDim() override { Record("SetDim"); }
    void SetUnderline() override { Record("SetUnderline"); }
    void SetReverse() override { Record("SetReverse"); }
    void SetForeground(std::int32_t colour) override { Record("SetForeground", colour); }
    void SetBackground(std::int32_t colour) override { Record("SetBackground", colour); }
    void SetScrollMargins(std::int32_t top, std::int32_t bottom) override { Record("SetScrollMargins", top, bottom); }
    void UnsetScrollMargins() override { Record("UnsetScrollMargins"); }
    void Index() override { Record("Index"); }
    void NextLine() override { Record("NextLine"); }
    void ReverseIndex() override { Record("ReverseIndex"); }
    void SaveCursor() override { Record("SaveCursor"); }
    void RestoreCursor() override { Record("RestoreCursor"); }

private:
    static std::string ExtentName(EraseExtent extent)
    {
        switch (extent) {
        case EraseExtent::FromCursor:
            return "FromCursor";
        case EraseExtent::ToCursor:
            return "ToCursor";
        case EraseExtent::All:
            return "All";
        }
        // Reached when extent holds a value outside the named ones, so the call is still recorded.
        return "?";
    }
    // The two overloads let Record take numbers and names alike; an argument of another type may
    // need an overload of its own.
    static std::string Text(std::int32_t value) { return std::to_string(value); }
    static std::string Text(const std::string& value) { return value; }

    template <typename... Arg>
    void Record(const char* operation, const Arg&... args)
    {
        std::string call = operation;
        call += '(';
        // Empty before the first argument and ", " after it: 10 and 5 become "10, 5". Without
        // arguments the fold expands to nothing and leaves this unused, hence the attribute.
        [[maybe_unused]] const char* separator = "";
        ((call += separator, call += Text(args), separator = ", "), ...);
        call += ')';
        Calls.push_back(call);
    }
};

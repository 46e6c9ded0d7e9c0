/*
 * Runs a search pass as a fixed chain of steps: entries, formula names, formula descriptions,
 * instrument initials, then instrument codes and names. The mask decides which steps take part.
 * The steps share one MatchPass, which hands rows to the sink as they are found, counts them and
 * remembers whether an entry matched; that order and state decide which row is selected. A stop
 * request ends the chain, and rows already handed over are not taken back.
 */
#include "formix/sprite/keyboard_match.h"

#include <cstring>
#include <optional>

namespace {

// Compares bytes and minds letter case, so typed text and candidate must already agree in case. An
// empty start matches everything.
bool BeginsWith(const CString& text, const CString& start) {
    return std::strncmp(text.GetString(), start.GetString(), static_cast<size_t>(start.GetLength())) == 0;
}

bool Contains(const CString& text, const CString& part) {
    return std::strstr(text.GetString(), part.GetString()) != nullptr;
}

bool MaskIsOneOf(WORD mask, std::initializer_list<WORD> masks) {
    for (WORD one : masks) {
        if (mask == one)
            return true;
    }
    return false;
}

// Pads the first column on the left to six characters, so "MA" becomes "    MA"; a longer one is
// not cut and pushes the second column right.
CString TwoColumns(const CString& first, const CString& second) {
    CString text;
    text.Format("%6s %s", first.GetString(), second.GetString());
    return text;
}

// The whole pass: its hits so far, and whether one of them is an entry.
class MatchPass {
public:
    // The text is copied, but the two callbacks are kept by reference and must outlive the pass.
    MatchPass(const CString& text, const StopCheck& stop, const RowSink& add)
        : text_(text), stop_(stop), add_(add) {}

    // An empty stop function means the pass can't be stopped.
    bool Stopped() { return stop_ && stop_(); }
    const CString& Text() const { return text_; }
    bool HasRows() const { return rows_ > 0; }
    bool HasEntryHit() const { return entryHit_; }
    void MarkEntryHit() { entryHit_ = true; }

    void Add(KeyboardRow& row) {
        // Tested before the count goes up, so the first row of the pass is selected whichever step
        // finds it. A later row may ask for selection too; the flag on the earlier row isn't
        // withdrawn.
        row.select = row.select || rows_ == 0;
        ++rows_;
        add_(row);
    }

private:
    CString text_;
    const StopCheck& stop_;
    const RowSink& add_;
    int rows_ = 0;
    bool entryHit_ = false;
};

// Each item's row, for the items that match, until the pass is stopped; false when it was.
template <typename Item, typename RowIfMatching>
bool AddMatches(MatchPass& pass, const std::vector<Item>& items, RowIfMatching rowIfMatching) {
    for (const Item& item : items) {
        // Asked before each item, so after a stop at most the row in hand has gone out. An empty
        // list asks nothing and counts as finished.
        if (pass.Stopped())
            return false;
        if (std::optional<KeyboardRow> row = rowIfMatching(item))
            pass.Add(*row);
    }
    return true;
}

bool MatchEntries(MatchPass& pass, const std::vector<KeyboardEntryCopy>& entries) {
    return AddMatches(pass, entries, [&pass](const KeyboardEntryCopy& entry) -> std::optional<KeyboardRow> {
        if (!BeginsWith(entry.key, pass.Text()))
            return std::nullopt;
        // Must be set during this step: the code and name step reads it later to leave the
        // selection with the entries.
        pass.MarkEntryHit();
        KeyboardRow row;
        // A link outranks the entry's own kind, because the choice is delivered by row kind and
        // only the linked kind passes the link on.
        row.kind = entry.hasLink ? kRowLinkedEntry : static_cast<short>(entry.kind);
        row.text = TwoColumns(entry.key, entry.name);
        row.hasObject = true;
        row.link = entry.link;
        return row;
    });
}

KeyboardRow FormulaRow(const KeyboardFormulaCopy& formula) {
    KeyboardRow row;
    row.kind = kRowFormula;
    row.text = TwoColumns(formula.name, formula.description);
    row.hasObject = true;
    row.formulaName = formula.name;
    return row;
}

bool MatchFormulaNames(MatchPass& pass, const std::vector<KeyboardFormulaCopy>& formulas) {
    return AddMatches(pass, formulas, [&pass](const KeyboardFormulaCopy& formula) -> std::optional<KeyboardRow> {
        // Tests the name alone; the next step has its own exclusion by description.
        if (formula.name == "TLFX" || !BeginsWith(formula.name, pass.Text()))
            return std::nullopt;
        return FormulaRow(formula);
    });
}

// Hits of the name step aren't filtered out, so a formula matching both ways is listed twice: "JX"
// finds JXX by its name and again by the initials JXXT.
bool MatchFormulaDescriptions(MatchPass& pass, const std::vector<KeyboardFormulaCopy>& formulas) {
    return AddMatches(pass, formulas, [&pass](const KeyboardFormulaCopy& formula) -> std::optional<KeyboardRow> {
        if (formula.description == "套利分析")
            return std::nullopt;
        if (!BeginsWith(formula.description, pass.Text()) &&
            !BeginsWith(formula.descriptionInitials, pass.Text()))
            return std::nullopt;
        return FormulaRow(formula);
    });
}

KeyboardRow InstrumentRow(const KeyboardInstrumentCopy& instrument) {
    KeyboardRow row;
    row.kind = kRowStock;
    row.text.Format("%6s %s %s", instrument.codeText.GetString(), instrument.name.GetString(),
                    instrument.abbreviation.GetString());
    row.hasObject = true;
    row.code = instrument.code;
    return row;
}

bool MatchInstrumentInitials(MatchPass& pass, const std::vector<KeyboardInstrumentCopy>& instruments) {
    return AddMatches(pass, instruments,
                      [&pass](const KeyboardInstrumentCopy& instrument) -> std::optional<KeyboardRow> {
                          // Matches anywhere in the initials, not just at their start: "FY" finds
                          // "PFYH".
                          if (!Contains(instrument.nameInitials, pass.Text()))
                              return std::nullopt;
                          return InstrumentRow(instrument);
                      });
}

bool MatchInstrumentCodesAndNames(MatchPass& pass, const std::vector<KeyboardInstrumentCopy>& instruments) {
    return AddMatches(
        pass, instruments, [&pass](const KeyboardInstrumentCopy& instrument) -> std::optional<KeyboardRow> {
            const bool exact = instrument.codeText == pass.Text() || instrument.name == pass.Text();
            if (!exact && !Contains(instrument.codeText, pass.Text()) && !Contains(instrument.name, pass.Text()))
                return std::nullopt;
            KeyboardRow row = InstrumentRow(instrument);
            // An exact hit takes the selection from an earlier partial one, unless an entry
            // matched: a typed shortcut key keeps priority over an equal instrument code.
            row.select = exact && !pass.HasEntryHit();
            return row;
        });
}

template <typename Item>
const std::vector<Item>& OrEmpty(const std::shared_ptr<const std::vector<Item>>& items) {
    // Static because a reference is returned: a missing list then reads as an empty one, and its
    // step simply finds nothing.
    static const std::vector<Item> none;
    return items ? *items : none;
}

} // namespace

bool RunMatchPass(const KeyboardSnapshot& snapshot, const CString& text, WORD mask, const StopCheck& stop,
                  const RowSink& add) {
    MatchPass pass(text, stop, add);
    const auto& formulas = OrEmpty(snapshot.formulas);
    const auto& instruments = OrEmpty(snapshot.instruments);
    // A step left out by the mask counts as complete, while a stopped step gives false and keeps
    // the later ones from running. Some steps test bits and others compare the whole mask: 0x10
    // runs all five, 0x20 the two instrument steps, 0x40 the entries and the codes and names, 0x80
    // the two formula steps.
    const bool complete =
        (!(mask & 0x50) || MatchEntries(pass, OrEmpty(snapshot.entries))) &&
        (!MaskIsOneOf(mask, {0x80, 0x10}) || MatchFormulaNames(pass, formulas)) &&
        (!MaskIsOneOf(mask, {0x80, 0x30, 0x10}) || MatchFormulaDescriptions(pass, formulas)) &&
        (!MaskIsOneOf(mask, {0x30, 0x20, 0x50, 0x10}) || MatchInstrumentInitials(pass, instruments)) &&
        (!(mask & 0x70) || MatchInstrumentCodesAndNames(pass, instruments));
    // Not added after a stop, since the remaining candidates were never tried. The row keeps
    // hasObject false, which is what makes choosing it do nothing, although its kind is that of an
    // instrument.
    if (complete && !pass.HasRows()) {
        KeyboardRow none;
        none.kind = kRowStock;
        none.text = kNoMatchText;
        pass.Add(none);
    }
    return complete;
}

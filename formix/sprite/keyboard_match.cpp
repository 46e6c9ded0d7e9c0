#include "formix/sprite/keyboard_match.h"

#include <cstring>

namespace {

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

CString TwoColumns(const CString& first, const CString& second) {
    CString text;
    text.Format("%6s %s", first.GetString(), second.GetString());
    return text;
}

// The whole pass: its hits so far, and whether one of them is an entry.
class MatchPass {
public:
    MatchPass(const CString& text, const StopCheck& stop, const RowSink& add)
        : text_(text), stop_(stop), add_(add) {}

    bool Stopped() { return stop_ && stop_(); }
    const CString& Text() const { return text_; }
    bool HasRows() const { return rows_ > 0; }
    bool HasEntryHit() const { return entryHit_; }
    void MarkEntryHit() { entryHit_ = true; }

    void Add(KeyboardRow& row) {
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

bool MatchEntries(MatchPass& pass, const std::vector<KeyboardEntryCopy>& entries) {
    for (const KeyboardEntryCopy& entry : entries) {
        if (pass.Stopped())
            return false;
        if (!BeginsWith(entry.key, pass.Text()))
            continue;
        pass.MarkEntryHit();
        KeyboardRow row;
        row.kind = entry.hasLink ? kRowLinkedEntry : static_cast<short>(entry.kind);
        row.text = TwoColumns(entry.key, entry.name);
        row.hasObject = true;
        row.link = entry.link;
        pass.Add(row);
    }
    return true;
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
    for (const KeyboardFormulaCopy& formula : formulas) {
        if (pass.Stopped())
            return false;
        if (formula.name == "TLFX" || !BeginsWith(formula.name, pass.Text()))
            continue;
        KeyboardRow row = FormulaRow(formula);
        pass.Add(row);
    }
    return true;
}

bool MatchFormulaDescriptions(MatchPass& pass, const std::vector<KeyboardFormulaCopy>& formulas) {
    for (const KeyboardFormulaCopy& formula : formulas) {
        if (pass.Stopped())
            return false;
        if (formula.description == "套利分析")
            continue;
        if (!BeginsWith(formula.description, pass.Text()) &&
            !BeginsWith(formula.descriptionInitials, pass.Text()))
            continue;
        KeyboardRow row = FormulaRow(formula);
        pass.Add(row);
    }
    return true;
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
    for (const KeyboardInstrumentCopy& instrument : instruments) {
        if (pass.Stopped())
            return false;
        if (!Contains(instrument.nameInitials, pass.Text()))
            continue;
        KeyboardRow row = InstrumentRow(instrument);
        pass.Add(row);
    }
    return true;
}

bool MatchInstrumentCodesAndNames(MatchPass& pass, const std::vector<KeyboardInstrumentCopy>& instruments) {
    for (const KeyboardInstrumentCopy& instrument : instruments) {
        if (pass.Stopped())
            return false;
        const bool exact = instrument.codeText == pass.Text() || instrument.name == pass.Text();
        if (!exact && !Contains(instrument.codeText, pass.Text()) && !Contains(instrument.name, pass.Text()))
            continue;
        KeyboardRow row = InstrumentRow(instrument);
        row.select = exact && !pass.HasEntryHit();
        pass.Add(row);
    }
    return true;
}

template <typename Item>
const std::vector<Item>& OrEmpty(const std::shared_ptr<const std::vector<Item>>& items) {
    static const std::vector<Item> none;
    return items ? *items : none;
}

} // namespace

bool RunMatchPass(const KeyboardSnapshot& snapshot, const CString& text, WORD mask, const StopCheck& stop,
                  const RowSink& add) {
    MatchPass pass(text, stop, add);
    const auto& formulas = OrEmpty(snapshot.formulas);
    const auto& instruments = OrEmpty(snapshot.instruments);
    const bool complete =
        (!(mask & 0x50) || MatchEntries(pass, OrEmpty(snapshot.entries))) &&
        (!MaskIsOneOf(mask, {0x80, 0x10}) || MatchFormulaNames(pass, formulas)) &&
        (!MaskIsOneOf(mask, {0x80, 0x30, 0x10}) || MatchFormulaDescriptions(pass, formulas)) &&
        (!MaskIsOneOf(mask, {0x30, 0x20, 0x50, 0x10}) || MatchInstrumentInitials(pass, instruments)) &&
        (!(mask & 0x70) || MatchInstrumentCodesAndNames(pass, instruments));
    if (complete && !pass.HasRows()) {
        KeyboardRow none;
        none.kind = kRowStock;
        none.text = kNoMatchText;
        pass.Add(none);
    }
    return complete;
}

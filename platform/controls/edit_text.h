#pragma once
// The text of an edit control: GBK bytes, a selection whose ends never fall inside a two-byte
// character, a length limit, a modified flag and one level of undo (undoing twice redoes).
#include <cstddef>
#include <string>

namespace platform {

// Word moves (Ctrl+Left, Ctrl+Right): a word is a run of characters other than blanks (spaces and
// tabs), a line break stops a move on either side of it. Forward goes past the word and the blanks
// after it; backward over blanks and then to the start of the word before them.
size_t EditWordStartBefore(const std::string& text, size_t pos);
size_t EditWordStartAfter(const std::string& text, size_t pos);

class EditText {
public:
    const std::string& Text() const { return text_; }
    size_t Length() const { return text_.size(); }
    // Replaces everything: the selection goes to the start, the undo is forgotten, nothing is modified.
    void SetText(std::string text);

    size_t Anchor() const { return anchor_; }
    size_t Caret() const { return caret_; }
    size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool HasSelection() const { return anchor_ != caret_; }
    // Ends beyond the text go to its end; an end inside a character goes to that character's start.
    void Select(size_t anchor, size_t caret);
    // Moves the caret; with `extend` the anchor stays, else the selection collapses there.
    void MoveCaret(size_t pos, bool extend);

    // The outcome of an edit: whether the text changed and whether the limit cut the insertion.
    struct Change {
        bool changed = false;
        bool truncated = false;
    };
    // Replaces the selection with `insert` (cut at a character boundary to fit the limit) and puts the
    // caret after it. A typed run (`typing`) right after another typed run shares its undo step.
    Change ReplaceSelection(const std::string& insert, bool canUndo = true, bool typing = false);
    // Backspace and Delete: the selection, else the character (with `word`, up to the word start)
    // before or after the caret.
    Change DeleteBackward(bool word = false);
    Change DeleteForward(bool word = false);

    bool CanUndo() const { return canUndo_; }
    // Swaps the text and selection with those before the last edit.
    bool Undo();
    void EmptyUndo();

    size_t Limit() const { return limit_; }
    void SetLimit(size_t limit) { limit_ = limit; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

private:
    void remember(bool typing);

    std::string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    size_t limit_ = 32767;
    bool modified_ = false;
    bool canUndo_ = false;
    bool typingRun_ = false;
    size_t typingEnd_ = 0;
    std::string undoText_;
    size_t undoAnchor_ = 0;
    size_t undoCaret_ = 0;
};

} // namespace platform

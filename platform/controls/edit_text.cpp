#include "platform/controls/edit_text.h"

#include <algorithm>
#include <utility>

#include "platform/controls/control_support.h"

namespace platform {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

bool lineBreak(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

// Blanks, CR and LF are never the second byte of a Chinese character, so bytes can be tested alone.
size_t EditWordStartBefore(const std::string& text, size_t pos) {
    pos = std::min(pos, text.size());
    size_t p = pos;
    while (p > 0 && blank(text[p - 1]))
        --p;
    if (p > 0 && text[p - 1] == '\n') {
        if (p < pos)
            return p; // the blanks that open a line lead back to its start
        --p;
        if (p > 0 && text[p - 1] == '\r')
            --p;
        return p;
    }
    while (p > 0 && !blank(text[p - 1]) && !lineBreak(text[p - 1]))
        p = PrevChar(text, p);
    return p;
}

size_t EditWordStartAfter(const std::string& text, size_t pos) {
    size_t p = std::min(pos, text.size());
    if (p < text.size() && lineBreak(text[p]))
        return p + (text.compare(p, 2, "\r\n") == 0 ? 2 : 1);
    while (p < text.size() && !blank(text[p]) && !lineBreak(text[p]))
        p = NextChar(text, p);
    while (p < text.size() && blank(text[p]))
        ++p;
    return p;
}

void EditText::SetText(std::string text) {
    text_ = std::move(text);
    anchor_ = caret_ = 0;
    modified_ = false;
    EmptyUndo();
}

void EditText::Select(size_t anchor, size_t caret) {
    anchor_ = CharStart(text_, std::min(anchor, text_.size()));
    caret_ = CharStart(text_, std::min(caret, text_.size()));
    typingRun_ = false;
}

void EditText::MoveCaret(size_t pos, bool extend) {
    Select(extend ? anchor_ : pos, pos);
}

void EditText::remember(bool typing) {
    if (typing && typingRun_ && caret_ == typingEnd_ && !HasSelection())
        return;
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    canUndo_ = true;
}

EditText::Change EditText::ReplaceSelection(const std::string& insert, bool canUndo, bool typing) {
    Change change;
    size_t start = SelStart(), end = SelEnd();
    size_t room = limit_ > text_.size() - (end - start) ? limit_ - (text_.size() - (end - start)) : 0;
    std::string piece = insert;
    if (piece.size() > room) {
        piece.resize(CharStart(piece, room));
        change.truncated = true;
    }
    if (piece.empty() && start == end)
        return change;
    if (canUndo)
        remember(typing);
    else
        EmptyUndo();
    text_.replace(start, end - start, piece);
    anchor_ = caret_ = start + piece.size();
    typingRun_ = typing;
    typingEnd_ = caret_;
    modified_ = true;
    change.changed = true;
    return change;
}

EditText::Change EditText::DeleteBackward(bool word) {
    if (!HasSelection()) {
        if (caret_ == 0)
            return {};
        if (word) {
            anchor_ = EditWordStartBefore(text_, caret_);
            return ReplaceSelection("");
        }
        anchor_ = PrevChar(text_, caret_);
        // A line break goes as one piece.
        if (anchor_ > 0 && text_[anchor_] == '\n' && text_[anchor_ - 1] == '\r')
            --anchor_;
    }
    return ReplaceSelection("");
}

EditText::Change EditText::DeleteForward(bool word) {
    if (!HasSelection()) {
        if (caret_ >= text_.size())
            return {};
        if (word) {
            anchor_ = EditWordStartAfter(text_, caret_);
            return ReplaceSelection("");
        }
        anchor_ = NextChar(text_, caret_);
        if (text_[caret_] == '\r' && anchor_ < text_.size() && text_[anchor_] == '\n')
            ++anchor_;
    }
    return ReplaceSelection("");
}

bool EditText::Undo() {
    if (!canUndo_)
        return false;
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    typingRun_ = false;
    modified_ = true;
    return true;
}

void EditText::EmptyUndo() {
    canUndo_ = false;
    typingRun_ = false;
    undoText_.clear();
    undoAnchor_ = undoCaret_ = 0;
}

} // namespace platform

/*
 * Finds the information attached to a bar and turns it into tip text. A bar's link field is
 * resolved to a chain of nodes, a node is picked by its position, and its record goes to one of
 * the two text builders. The builders work on their arguments alone, while the marker category and
 * the run name are process-wide values that callers read and write through references.
 */
#include "lmr/chart/drawing/figures/bar_information.h"

#include "common/config/html_escape.h"
#include "common/config/web_address.h"
#include "platform/base/pointer_token.h"

#include <cctype>

namespace {

// "5.000" becomes "5", "2.500" becomes "2.5".
CString TrimTrailingZeros(double value) {
    CString text;
    text.Format("%.3f", value);
    // The zeros must go before the point: "10.000" stops at "10." and then becomes "10". Trimmed
    // the other way round, the point would stay.
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

// Text from the server shown inside markup.
CString EscapeMarkup(const CString& text) {
    return CString(EscapeHtmlText(text.GetString()).c_str());
}

// Every byte but letters, digits and "-_.~" as %XX.
CString PercentEncode(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // isalnum is undefined for negative values, which a plain char can give for bytes above
        // 127.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            CString hex;
            hex.Format("%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

int& InfoMarkerCategory() {
    static int category = 0;
    return category;
}

CString& LastSelectionRunName() {
    static CString name;
    return name;
}

const BarInfoNode* BarInformation(const StockDay& bar) {
    // The table gives back an untyped pointer, so a token stored in a bar must have been
    // registered for a BarInfoNode.
    return static_cast<const BarInfoNode*>(platform::PointerFromToken(bar.markValue));
}

// Null has three causes alike: no chain, a chain shorter than n, or a node without data.
const void* BarInformationNode(const StockDay& bar, int n) {
    const BarInfoNode* node = BarInformation(bar);
    for (int i = 0; node != nullptr && i < n; ++i)
        node = node->next;
    return node != nullptr ? node->data : nullptr;
}

CString ExRightsTipText(const ChuQuanData& event) {
    CString text;
    // 20240315 splits into 2024, 315 / 100 = 3 and 15.
    text.Format("%04d年%02d月%02d日除权(每十股:", static_cast<int>(event.date / 10000),
                static_cast<int>(event.date % 10000 / 100), static_cast<int>(event.date % 100));
    if (event.bonus != 0)
        text += "送" + TrimTrailingZeros(event.bonus * 10.0) + "股,";
    if (event.rightsRatio != 0)
        text += "配" + TrimTrailingZeros(event.rightsRatio * 10.0) + "股,";
    if (event.rightsPrice != 0)
        text += "配股价" + TrimTrailingZeros(event.rightsPrice) + ",";
    if (event.dividend != 0)
        text += "红利" + TrimTrailingZeros(event.dividend * 10.0) + "元";
    // Each part but the dividend ends in a comma, so without a dividend one is left over before
    // the bracket.
    if (!text.IsEmpty() && text[text.GetLength() - 1] == ',')
        text = text.Left(text.GetLength() - 1);
    return text + ")";
}

CString NewsTipText(const BarNewsList& news, int category, const CString& base, const CString& codeParam,
                    const CString& code, bool darkSkin) {
    const char* colour = darkSkin ? "white" : "black";
    const bool linked = IsOpenableWebAddress(base);
    CString out;
    bool written = false;
    for (size_t i = 0; i < news.items.size(); ++i) {
        const BarNewsItem& item = news.items[i];
        CString number;
        number.Format("%d", category);
        if (category != 0 && item.category.Find(number) < 0)
            continue;
        if (written)
            out += "\r\n";
        written = true;
        CString time, title;
        time.Format("<font weight=\"100\" face=\"Verdana\" size=\"4\" color=\"%s\">%s</font>\r\n", colour,
                    static_cast<const char*>(EscapeMarkup(item.time)));
        const CString font = "<font weight=\"100\" face=\"Verdana\" size=\"4\" color=\"" + CString(colour) +
                             "\">" + EscapeMarkup(item.title) + "</font>";
        if (linked) {
            // Two encodings for two readers: percent-encoding keeps a space or & in the id or code
            // from breaking the address, and the markup escape then protects the attribute,
            // turning the & of codeParam into &amp;. The base and codeParam are address syntax
            // themselves and are not percent-encoded.
            const CString link = base + PercentEncode(item.id) + codeParam + PercentEncode(code);
            title = "<b><a href=\"" + EscapeMarkup(link) + "\">" + font + "</a></b>";
        } else {
            title = "<b>" + font + "</b>";
        }
        out += time + title;
        if (i + 1 < news.items.size())
            out += "\r\n";
    }
    return out;
}

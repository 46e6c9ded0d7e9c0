/*
 * Turns a reply of parallel columns into an HTML page built from template files, and records the
 * services and groups it names in process-wide tables. BuildInfoPageFiles first settles whether
 * there is anything to build, then passes over the rows twice: once for the groups, once for the
 * services that belong to them. Each service becomes a line of fields joined by '|', which
 * BuildInfoGroupHtml splits again and pours into the templates. The tables and the grade outlive a
 * call and are emptied only when states are brought to rest or a caller changes them through the
 * returned references.
 */
#include "lmr/frame/info_service_page.h"

#include "lmr/frame/received_answer_files.h"

#include "common/config/ini_file.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Name, number, colour, show type, reservation, link and show title, in the order
// BuildInfoPageFiles joins them; a change of order or count must be made in both places.
constexpr int kItemFieldCount = 7;
// Keeps the low 24 bits, so that even a negative number prints as exactly six hex digits: -1
// becomes FFFFFF.
constexpr long kColourMask = 0xFFFFFF;

CString g_grade;
const platform::RestingState kInfoGradeState(
    "information-service grade", [] { return std::string(static_cast<LPCSTR>(g_grade)); },
    [] { g_grade.Empty(); });
// Both tables are keyed by name and add up over replies: building a page does not clear them
// first.
std::map<CString, InfoServiceEntry> g_services;
std::map<CString, InfoServiceEntry> g_groups;
const platform::RestingState kInfoServiceTablesState(
    "information service tables",
    [] {
        return g_services.empty() && g_groups.empty() ? std::string()
                                                      : std::to_string(g_services.size() + g_groups.size());
    },
    [] {
        g_services.clear();
        g_groups.clear();
    });

// One column of the reply; null when it is missing.
const std::vector<CString>* Column(const AccountFieldMap& reply, const char* name) {
    const auto found = reply.find(name);
    return found == reply.end() ? nullptr : &found->second;
}

// The value of a row, empty where the column is missing or shorter.
CString Cell(const std::vector<CString>* column, size_t row) {
    return column != nullptr && row < column->size() ? (*column)[row] : CString();
}

// The fallback covers a missing column, a short column and a cell that is present but empty.
CString CellOr(const std::vector<CString>* column, size_t row, const char* fallback) {
    const CString value = Cell(column, row);
    return value.IsEmpty() ? CString(fallback) : value;
}

// A service name becomes a key of the tree file: what would end the key or start a section goes.
CString TreeFileKey(CString name) {
    for (const char removed : {'\r', '\n', '[', ']', '='})
        name.Remove(removed);
    return name;
}

// Empty fields are kept so that positions hold: "a||b" gives "a", "" and "b", and an empty line
// gives one empty field.
std::vector<CString> SplitFields(const CString& line) {
    std::vector<CString> fields;
    const std::string text(static_cast<LPCSTR>(line));
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        fields.emplace_back(text.substr(start, bar - start).c_str());
        start = bar + 1;
    }
    fields.emplace_back(text.substr(start).c_str());
    return fields;
}

CString FieldOr(const CString& value, const char* fallback) {
    return value.IsEmpty() ? CString(fallback) : value;
}

struct HtmlGroupData {
    CString name;
    std::vector<CString> items;
};

} // namespace

CString& InfoGradeText() {
    return g_grade;
}

std::map<CString, InfoServiceEntry>& InfoServiceTable() {
    return g_services;
}

std::map<CString, InfoServiceEntry>& InfoGroupTable() {
    return g_groups;
}

CString InfoPageFileName(const CString& grade) {
    return grade + kInfoPageFileSuffix;
}

// Works on bytes, two digits each: "A&1" becomes "412631". The cast to unsigned char matters,
// since a negative char would be widened and print as eight digits.
CString HexEncodeText(const CString& text) {
    CString encoded;
    for (int i = 0; i < text.GetLength(); ++i)
        encoded.AppendFormat("%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i])));
    return encoded;
}

// The number carries red in its lowest byte while HTML wants red first, so the byte pairs are
// swapped: 255 formats as "0000FF" and returns "#FF0000".
CString HtmlColourOf(long colour) {
    CString digits;
    digits.Format("%06lX", static_cast<unsigned long>(colour & kColourMask));
    return "#" + digits.Mid(4, 2) + digits.Mid(2, 2) + digits.Mid(0, 2);
}

// Replaces every occurrence of the marker. An unreadable file and an empty one both return empty
// text, so callers cannot tell them apart.
CString ExpandTemplateFile(const CString& path, const CString& marker, const CString& value) {
    std::string content;
    if (!platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(path)), content) || content.empty())
        return CString();
    CString text(content.c_str());
    text.Replace(marker, value);
    return text;
}

// The position makes the key, "KeyId0" for the first group, and the same key goes into the group's
// body and all its items, which ties them together on the page.
CString BuildInfoGroupHtml(const CString& groupName, const std::vector<CString>& itemLines,
                           const CString& folder, int position) {
    const CString groupItem = ExpandTemplateFile(folder + "Item.txt", "@@@Item@@@", groupName);
    CString key;
    key.Format("KeyId%d", position);
    CString items;
    for (const CString& line : itemLines) {
        const std::vector<CString> fields = SplitFields(line);
        // A line with too few fields is left out of the group; fields beyond the seventh are
        // ignored.
        if (fields.size() < kItemFieldCount)
            continue;
        const CString& name = fields[0];
        const CString& number = fields[1];
        const CString colour = fields[2].IsEmpty() || fields[2] == "0" ? CString("#000000") : fields[2];
        const CString showType = FieldOr(fields[3], "1");
        const CString reservation = FieldOr(fields[4], "0");
        const CString link = FieldOr(fields[5], "about:blank");
        const CString showTitle = FieldOr(fields[6], "1");
        const CString config = groupName + "&" + name + "&" + number + "&" + showType + "&" + reservation +
                               "&" + link + "&" + showTitle;
        // The closing @@@ keeps similar markers apart: filling @@@SubItem@@@ leaves
        // @@@SubItemID@@@ for its own replacement below.
        CString block = ExpandTemplateFile(folder + "SubItem.txt", "@@@SubItem@@@", name) + "\r\n";
        block.Replace("@@@Item@@@", groupName);
        block.Replace("@@@Key@@@", key);
        block.Replace("@@@SubItemID@@@", number);
        block.Replace("@@@FontColor@@@", colour);
        block.Replace("@@@ShowType@@@", showType);
        block.Replace("@@@Reservation@@@", reservation);
        block.Replace("@@@LinkURL@@@", link);
        block.Replace("@@@ShowTitle@@@", showTitle);
        // As hex digits the joined settings carry no quotes, ampersands or non-ASCII bytes into
        // the markup.
        block.Replace("@@@HEX_Herf_Config@@@", HexEncodeText(config));
        items += block;
    }
    CString body = ExpandTemplateFile(folder + "Body.txt", "@@@SubItem@@@", items);
    // The group's text goes in before the key, so a @@@Key@@@ inside Item.txt is filled as well;
    // in the other order it would stay on the page.
    body.Replace("@@@Item@@@", groupItem);
    body.Replace("@@@Key@@@", key);
    return body;
}

InfoPageOutcome BuildInfoPageFiles(const AccountFieldMap& reply, const CString& grade, const CString& folder,
                                   const CString& profile) {
    const CString pagePath = folder + InfoPageFileName(grade);
    // With at most one column the page file is written empty and the stored checksum stays as it
    // was.
    if (reply.size() <= 1) {
        WriteReceivedFile(pagePath, {});
        return InfoPageOutcome::EmptyPage;
    }
    if (const std::vector<CString>* checksum = Column(reply, "l_crc_zx"); checksum && !checksum->empty()) {
        // This value leaves the page file, the stamp and both tables untouched.
        if (checksum->front() == "-1")
            return InfoPageOutcome::Unchanged;
        // Stored under the page's file name, so each grade has its own stamp. It is written before
        // the columns are checked, hence the StampOnly outcome below.
        WriteIniString(kInfoPageStampSection, InfoPageFileName(grade), checksum->front(), profile);
    }
    const std::vector<CString>* numbers = Column(reply, "l_service_no");
    const std::vector<CString>* names = Column(reply, "vc_service_name");
    const std::vector<CString>* colours = Column(reply, "l_color");
    const std::vector<CString>* titles = Column(reply, "l_title");
    const std::vector<CString>* sites = Column(reply, "vc_service_site");
    if (!numbers || !names || !colours || !titles || !sites || sites->empty())
        return InfoPageOutcome::StampOnly;
    const std::vector<CString>* viewTypes = Column(reply, "c_view_type");
    const std::vector<CString>* links = Column(reply, "vc_link");
    const std::vector<CString>* reservations = Column(reply, "l_reservation_no");

    std::map<char, CString> groupNames;
    // Groups are collected in a pass of their own because a service may come before its group in
    // the reply. A one-character site marks a group: "A" is the group of "A1" and "A2".
    for (size_t row = 0; row < sites->size(); ++row) {
        const CString& site = (*sites)[row];
        const CString name = Cell(names, row);
        if (site.GetLength() != 1 || name.IsEmpty() || Cell(numbers, row).IsEmpty())
            continue;
        // The first row for a character names the group and later ones are ignored; a group
        // already in the table from an earlier reply keeps its entry.
        if (groupNames.emplace(site[0], name).second && !g_groups.contains(name))
            g_groups[name] = InfoServiceEntry{std::atoi(Cell(numbers, row)), CString(), 0, CString()};
    }

    std::vector<HtmlGroupData> groups;
    const CString treeFile = folder + "InfoTree.ini";
    for (size_t row = 0; row < sites->size(); ++row) {
        const CString& site = (*sites)[row];
        const CString name = Cell(names, row);
        const CString number = Cell(numbers, row);
        const CString colourText = Cell(colours, row);
        if (site.GetLength() <= 1 || name.IsEmpty() || colourText.IsEmpty() || number.IsEmpty())
            continue;
        const auto group = groupNames.find(site[0]);
        if (group == groupNames.end())
            continue;
        // Groups are matched by name and stand in the order of their first accepted service, so a
        // group without services gets no block on the page.
        auto place = std::find_if(groups.begin(), groups.end(),
                                  [&](const HtmlGroupData& data) { return data.name == group->second; });
        if (place == groups.end())
            place = groups.insert(groups.end(), HtmlGroupData{group->second, {}});
        const CString viewType = CellOr(viewTypes, row, "1");
        const CString reservation = CellOr(reservations, row, "0");
        const CString link = CellOr(links, row, "about:blank");
        const CString showTitle = CellOr(titles, row, "1");
        place->items.push_back(name + "|" + number + "|" + HtmlColourOf(std::atol(colourText)) + "|" +
                               viewType + "|" + reservation + "|" + link + "|" + showTitle);
        // The "%s" is written literally, not formatted here: number 12 stores "12\12;12\%s".
        WriteIniString(kInfoServiceSection, TreeFileKey(name), number + "\\" + number + ";" + number + "\\%s",
                       treeFile);
        // A service without a title still appears on the page, with "1" in its place, but is not
        // entered in the table. A repeated name replaces the earlier entry.
        if (!Cell(titles, row).IsEmpty())
            g_services[name] = InfoServiceEntry{std::atoi(number), CString(), std::atoi(reservation), link};
    }

    CString blocks;
    int position = 0;
    for (const HtmlGroupData& group : groups)
        blocks += BuildInfoGroupHtml(group.name, group.items, folder, position++) + "\r\n";
    // When no group qualified the marker is replaced by nothing, and the page is the bare main
    // template.
    const CString page = ExpandTemplateFile(folder + "Main.txt", "@@@Body@@@", blocks);
    WriteReceivedFile(pagePath, std::string_view(page, static_cast<size_t>(page.GetLength())));
    return InfoPageOutcome::Built;
}

// The wizard's answers from the account service: the grades, the grade-by-column matrix, the
// highest grade the user may apply for and the application's result.
#include "lmr/account/account_answer_reader.h"
#include "lmr/account/account_login_state.h"
#include "lmr/account/info_service_login.h"
#include "lmr/account/zixun_user_grade.h"

#include "common/config/comm_notify_record.h"
#include "platform/base/bounded_bytes.h"
#include "platform/controls/combo_box.h"

#include <cstdlib>
#include <cstring>

namespace {

// The requester is a DWORD at byte 4, so OnCommData needs at least 8 bytes before it may look at
// it.
constexpr size_t kGradeRequesterAt = 4;
// A packet whose requester field holds its own type belongs to no window and is dropped.
constexpr DWORD kUnaddressedRequester = 0x0C0A;

// The matrix marks: this one for a row whose title field is 1, the next for a row with another
// title value, the third for a grade and column that no row pairs.
constexpr char kFullContent[] = "●";
constexpr char kTitlesOnly[] = "△";
constexpr char kNotOffered[] = "※";

// Takes a field number from the enums below, not a position in the answer; AnswerColumnOf turns
// one into the other.
CString GradeCell(const CBaseOracleTable& table, int row, int field) {
    return table.GetCell(row, table.AnswerColumnOf(field));
}

// The query's fields as its table lists them.
enum RankField {
    kRankNoField = 1,
    kIndexTypeField = 2,
    kRankNameField = 4,
    kIndexMaxField = 5,
    kIndexMinField = 6,
    kFeeField = 7,
    kFee1Field = 8,
    kFee2Field = 9,
    kRankTsField = 11,
    kAgreementField = 12
};
enum ColumnField {
    kColumnRankNoField = 1,
    kServiceNoField = 3,
    kTitleField = 4,
    kServiceNameField = 5,
    kServiceSiteField = 7,
    kServiceContentField = 9
};
enum ApplyCheckField { kApplicableRankField = 1 };

CStringArray GradeRow(std::initializer_list<CString> cells) {
    CStringArray row;
    for (const CString& cell : cells)
        row.Add(cell);
    return row;
}

} // namespace

// Returns 1 once the packet is addressed to this wizard, even if OnAccountRecord then refuses the
// record: a bad answer of ours must not travel on to other windows. It returns 0 only for packets
// that are not whole, hold no data or yield no answer for RequesterId().
LRESULT CZiXunUserGrade::OnCommData(const CommNotifyRecord* record) {
    if (record == nullptr || record->dwDataKind != kCommDataWholePacket || record->pData == nullptr)
        return 0;
    const auto* packet = static_cast<const BYTE*>(record->pData);
    const size_t size = record->dwDataLength;
    const BoundedBytes bytes(packet, size);
    // Holds comes first so that a packet shorter than 8 bytes never has its type or requester read
    // here.
    if (bytes.Holds(0, kGradeRequesterAt + sizeof(DWORD)) && bytes.Field<WORD>(0) == 0x0C0A &&
        bytes.Field<DWORD>(kGradeRequesterAt) == kUnaddressedRequester)
        return 1;
    const std::optional<AccountAnswer> answer = ReadAccountAnswer(packet, size, RequesterId());
    if (!answer)
        return 0;
    // A wrong length prefix only posts the warning; the record is still handled below, so its
    // grades or columns appear behind the box.
    if (answer->prefixDisagrees)
        NotifyWizard("Worning!!!!", 0, kBoxThenClose);
    OnAccountRecord(answer->record, answer->size);
    return 1;
}

// Checks run from general to particular: mark and text length, then the return code, then the
// function number that picks the table to parse. Nothing is stored from a record that fails one of
// the first two.
LRESULT CZiXunUserGrade::OnAccountRecord(const BYTE* record, size_t size) {
    using namespace account_answer;
    const BoundedBytes bytes(record, size);
    if (bytes.Field<BYTE>(kMarkOffset) != kMark || bytes.Field<LONG>(kTextLengthOffset) < 1)
        return 0;
    const auto function = bytes.Field<WORD>(kFunctionOffset);
    const LONG returnCode = bytes.Field<LONG>(kReturnCodeOffset);
    // A negative code is dealt with before the function is looked at, so it covers every function
    // alike. The account status answer keeps its text at another offset, hence the choice here.
    if (returnCode < 0) {
        NotifyWizard(
            AccountRecordText(record, size,
                              function == kAccountStatusFunction ? kAccountStatusTextAt : kTextOffset),
            0, kBoxThenClose);
        return 0;
    }
    if (function == kAccountStatusFunction)
        return 0;
    if (function == static_cast<WORD>(CSpRankInfoQuery::kFunctionNo)) {
        // ParseReply gives 0 for a refusal. OnTableRefused returns nothing, so the comma
        // expression reports the refusal and then yields 0.
        if (m_grades.ParseReply(record, size) == 0)
            return OnTableRefused(m_grades, "验证等级..."), 0;
        OnGradeAnswer();
    } else if (function == static_cast<WORD>(CSpServiceRankListQuery::kFunctionNo)) {
        if (m_columns.ParseReply(record, size) == 0)
            return OnTableRefused(m_columns, "获取资讯对应服务..."), 0;
        OnColumnAnswer();
    } else if (function == static_cast<WORD>(CSpRankApplicationSet::kFunctionNo)) {
        if (m_application.ParseReply(record, size) == 0) {
            // Puts the wizard back on step 0 before the refusal is announced; the box itself comes
            // later, by the posted message.
            m_step = 0;
            ShowStep();
            return OnTableRefused(m_application, "申请等级..."), 0;
        }
        CString done;
        // The grade named here is m_appliedGrade, the wizard's own record, not something read from
        // the reply.
        done.Format("恭喜您已成功升级%s等级，下次登陆时自动生效。", m_appliedGrade.GetString());
        NotifyWizard(done, 0, kQuestionBoxThenClose);
    } else if (function == static_cast<WORD>(CSpApplyCheckQuery::kFunctionNo)) {
        CSpApplyCheckQuery check;
        if (check.ParseReply(record, size) == 0)
            return OnTableRefused(check, "计算日均资产:"), 0;
        OnApplyCheckAnswer(check);
    }
    return 1;
}

// The prefix naming the failed request is added only when the table's return code is 0; with any
// other code the service's message stands alone.
void CZiXunUserGrade::OnTableRefused(const CBaseOracleTable& table, const char* prefix) {
    NotifyWizard(table.GetReturnCode() == 0 ? prefix + table.GetMessage() : table.GetMessage(), 0,
                 kBoxThenClose);
}

// First link of the loading chain: it fills the grade map, both grade tables and the grade combo,
// then asks for the columns. OnColumnAnswer looks its rows up in m_gradeMap, so the column query
// must not go out before this has run.
void CZiXunUserGrade::OnGradeAnswer() {
    const int rows = m_grades.GetRowCount();
    if (m_grades.GetColumnCount() > 0 && rows > 0) {
        m_gradeMap.RemoveAll();
        m_tableA.assign(1, GradeRow({"等级", "指标类型", "最小值", "最大值"}));
        m_tableB.assign(1, GradeRow({"等级", "季度", "半年", "一年"}));
        for (int i = 0; i < rows; ++i) {
            CString agreement = GradeCell(m_grades, i, kAgreementField);
            // The agreement carries byte 3 where a line ends; edit controls need CR LF instead.
            agreement.Replace("\x03", "\r\n");
            const CString name = GradeCell(m_grades, i, kRankNameField);
            // Keyed by grade number, with the answer's row i as index. OnColumnAnswer puts that
            // grade in matrix row i + 1.
            m_gradeMap.SetAt(
                std::atol(GradeCell(m_grades, i, kRankNoField)),
                tagZXSrvInfoValue(i, name, std::atoi(GradeCell(m_grades, i, kRankTsField)), agreement));
            const int indexType = std::atoi(GradeCell(m_grades, i, kIndexTypeField));
            m_tableA.push_back(
                GradeRow({name,
                          indexType == 1   ? "日均资产"
                          : indexType == 2 ? "日均交易量"
                                           : "",
                          GradeCell(m_grades, i, kIndexMinField), GradeCell(m_grades, i, kIndexMaxField)}));
            // The fee fields run against the headings: quarter takes fee2, half-year fee1 and year
            // fee. Fees of 30, 20 and 10 in field order therefore show as 10, 20, 30.
            m_tableB.push_back(
                GradeRow({name, GradeCell(m_grades, i, kFee2Field), GradeCell(m_grades, i, kFee1Field),
                          GradeCell(m_grades, i, kFeeField)}));
        }
        int preferred = 0;
        CStringArray highest;
        tagZXSrvInfoValue grade;
        // The stored text is name, CR LF, number, as OnApplyCheckAnswer writes it. "G2\r\n2"
        // splits in two, key 2 is looked up, and its row index becomes the preselection. With
        // fewer than two parts highest[1] is never touched and row 0 is preferred.
        if (CPymGridData::SplitFields(CurrentAccountLogin().highestApplicableRank, highest, "\r\n") >= 2 &&
            m_gradeMap.Lookup(std::atol(highest[1]), grade))
            preferred = grade.index;
        FillRankCombo(m_gradeMap, &Combo(kGradeCombo), preferred, true);
        // One width for each of the four columns both tables have; at a character width of 8 that
        // is 160 pixels.
        const int widths[] = {CZiXunUserGrade::kTableColumnChars * m_charWidth,
                              CZiXunUserGrade::kTableColumnChars * m_charWidth,
                              CZiXunUserGrade::kTableColumnChars * m_charWidth,
                              CZiXunUserGrade::kTableColumnChars * m_charWidth};
        FillListFromTable(&m_assetsList, m_tableA, widths, -1, true);
        FillListFromTable(&m_feeList, m_tableB, widths, -1, true);
    }
    // Asked even when the grade answer was empty, since the loading page waits for the column
    // answer's state.
    SendColumnQuery();
}

// Works in passes over the same rows: collect the distinct services, size the matrix and fill it
// with the "not offered" mark, write the headings, then mark the cells that rows speak for. The
// matrix needs the final column count, so the passes cannot be merged.
void CZiXunUserGrade::OnColumnAnswer() {
    const int rows = m_columns.GetRowCount();
    if (m_columns.GetColumnCount() > 0 && rows > 0) {
        m_columnMap.RemoveAll();
        for (int i = 0; i < rows; ++i) {
            // Only rows with a one-character site make a column. The last pass repeats this test
            // and must stay in step with it.
            if (GradeCell(m_columns, i, kServiceSiteField).GetLength() != 1)
                continue;
            const LONG service = std::atol(GradeCell(m_columns, i, kServiceNoField));
            const int rank = std::atoi(GradeCell(m_columns, i, kColumnRankNoField));
            tagZXSrvInfoValue column;
            if (m_columnMap.Lookup(service, column)) {
                // A service listed for several grades stays one column, its rank numbers OR-ed
                // together: ranks 1 and 2 give 3.
                column.number |= rank;
            } else {
                // The count before insertion serves as index, so columns are numbered 0, 1, 2 in
                // order of first appearance.
                column = tagZXSrvInfoValue(static_cast<int>(m_columnMap.GetCount()),
                                           GradeCell(m_columns, i, kServiceNameField), rank,
                                           GradeCell(m_columns, i, kServiceContentField));
            }
            m_columnMap.SetAt(service, column);
        }
        const size_t gradeCount = static_cast<size_t>(m_gradeMap.GetCount());
        const INT_PTR columnCount = m_columnMap.GetCount();
        // Row 0 and column 0 are for headings, hence one more than the counts in both directions.
        m_tableC.assign(gradeCount + 1, CStringArray());
        for (CStringArray& row : m_tableC) {
            row.SetSize(columnCount + 1);
            for (INT_PTR c = 1; c <= columnCount; ++c)
                row[c] = kNotOffered;
        }
        // The loop above marked the heading row too; it is blanked before the names go in.
        for (INT_PTR c = 0; c <= columnCount; ++c)
            m_tableC[0][c].Empty();
        for (POSITION at = m_columnMap.GetStartPosition(); at != nullptr;) {
            LONG key = 0;
            tagZXSrvInfoValue column;
            m_columnMap.GetNextAssoc(at, key, column);
            // The map is walked in no useful order; the stored index puts each name in its place.
            m_tableC[0][column.index + 1] = column.name;
        }
        for (POSITION at = m_gradeMap.GetStartPosition(); at != nullptr;) {
            LONG key = 0;
            tagZXSrvInfoValue grade;
            m_gradeMap.GetNextAssoc(at, key, grade);
            m_tableC[static_cast<size_t>(grade.index) + 1][0] = grade.name;
        }
        m_gradeColumnLists.RemoveAll();
        for (int i = 0; i < rows; ++i) {
            tagZXSrvInfoValue grade;
            tagZXSrvInfoValue column;
            // Unknown grades are skipped here but not in the first pass, so a service offered only
            // to such grades still has a column, full of "not offered" marks.
            if (GradeCell(m_columns, i, kServiceSiteField).GetLength() != 1 ||
                !m_gradeMap.Lookup(std::atol(GradeCell(m_columns, i, kColumnRankNoField)), grade) ||
                !m_columnMap.Lookup(std::atol(GradeCell(m_columns, i, kServiceNoField)), column))
                continue;
            CString& cell = m_tableC[static_cast<size_t>(grade.index) + 1][column.index + 1];
            if (std::atoi(GradeCell(m_columns, i, kTitleField)) != 1) {
                cell = kTitlesOnly;
                continue;
            }
            cell = kFullContent;
            CString lines;
            // A failed Lookup leaves lines empty, so the first entry gets no leading line break.
            // Entries read "C7:seven"; the text is from the service's first row, not necessarily
            // this one.
            m_gradeColumnLists.Lookup(grade.name, lines);
            if (!lines.IsEmpty())
                lines += "\r\n";
            m_gradeColumnLists.SetAt(grade.name, lines + column.name + ":" + column.text);
        }
        FillListFromTable(&m_matrixList, m_tableC, nullptr, -1, true);
    }
    // Set for an empty answer as well, so that loading can end without a matrix. The apply check
    // has its own state, and both answers post kLoadingDone because either may come last.
    m_columnTableState = kLoadedState;
    NotifyWizard(CString(), 0, kLoadingDone);
}

void CZiXunUserGrade::OnApplyCheckAnswer(const CSpApplyCheckQuery& check) {
    CString number;
    CString name;
    if (FindInfoServiceGrade(GradeCell(check, 0, kApplicableRankField), number, name)) {
        // Kept in the login state in the form OnGradeAnswer splits. If this answer comes before
        // the grades, the combo is preselected from there; if after, SelectHighestGradeName does
        // it now.
        CurrentAccountLogin().highestApplicableRank = name + "\r\n" + number;
        SetDlgItemText(kHighestGrade, "您可申请最高等级：" + name);
        SelectHighestGradeName(name);
    }
    // Set even when no grade was found, otherwise the wizard would stay on its loading page.
    m_highestGradeState = kLoadedState;
    NotifyWizard(CString(), 0, kLoadingDone);
}

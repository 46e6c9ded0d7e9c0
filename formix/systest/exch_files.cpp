// The two files of the trading-system test: "exchsetting.cfg" brings the last test's settings back,
// a result file (".exh") keeps one run with its settings, figures and deals. Both are written beside
// the old file and replace it only when complete; reading keeps what was read before a failure.
#include "common/config/user_path.h"
#include "common/formula/symbol_table.h"
#include "common/tradetest/exch_values.h"
#include "formix/systest/exch_calc_main.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/mirror_file.h"
#include "platform/window/wnd.h"

namespace {

constexpr int kArchiveBufferSize = 4096;

// The file at path is written beside the old one and takes its place only when write ran to the end.
template <class Write>
bool WriteWholeArchive(LPCSTR path, Write write) {
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    try {
        CArchive ar(&file, CArchive::store, kArchiveBufferSize);
        write(ar);
        ar.Close();
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    file.Abort();
    return false;
}

} // namespace

CString CExchCalcMain::DefaultSettingsPath() {
    return GetUserPath(kUserPathSettings, 0) + "exchsetting.cfg";
}

// The process-wide capital and forced-close switch follow the records whether the file was read or
// not: a first test without a settings file would otherwise hold no money and never buy.
int CExchCalcMain::ReadSetting() {
    int done = 0;
    CFile file;
    const bool opened =
        !m_settingsPath.IsEmpty() && file.Open(m_settingsPath, CFile::modeRead | CFile::typeBinary);
    try {
        if (opened) {
            CArchive ar(&file, CArchive::load, kArchiveBufferSize);
            m_exp.LoadFormula(ar, GetGlobalTable(kFormulaTable));
            m_buy.Serialize(ar);
            m_sell.Serialize(ar);
            m_model.stocks.RemoveAll();
            m_model.findStock = &CExchCalcMain::FindStockOfCurrent;
            m_model.Serialize(ar);
            m_optimize.Serialize(ar);
            done = 1;
        }
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    ExchEngineValues& values = ExchValues();
    values.initialCapitalValue = m_model.initialCapital;
    values.workingCapital = m_model.initialCapital;
    values.countForcedClose = m_buy.excludeForcedClose == 0 ? 1 : 0;
    return done;
}

int CExchCalcMain::WriteSetting() {
    if (m_settingsPath.IsEmpty())
        return 0;
    return WriteWholeArchive(m_settingsPath, [this](CArchive& ar) {
               m_exp.StoreFormula(ar);
               m_buy.Serialize(ar);
               m_sell.Serialize(ar);
               m_model.Serialize(ar);
               m_optimize.Serialize(ar);
           })
               ? 1
               : 0;
}

int CExchCalcMain::WriteResultFile(LPCSTR path) {
    TExchCaclResult* result = GetResult(-1);
    if (!result || !path || !*path)
        return 1;
    return WriteWholeArchive(path, [this, result](CArchive& ar) {
               m_exp.StoreFormula(ar);
               m_model.Serialize(ar);
               m_buy.Serialize(ar);
               m_sell.Serialize(ar);
               result->result.Serialize(ar);
               result->dealFlows.Serialize(ar);
               m_optimize.Serialize(ar);
           })
               ? 0
               : 1;
}

int CExchCalcMain::SaveResult(CWnd* parent) {
    if (!GetResult(-1))
        return 1;
    CWnd* owner = parent ? parent : (m_notify.window ? CWnd::FromHandle(m_notify.window) : nullptr);
    CFileDialog dialog(FALSE, "exh", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "评测文件(*.exh)|*.exh|所有文件(*.*)|*.*||", owner);
    if (dialog.DoModal() != IDOK)
        return 1;
    return WriteResultFile(dialog.GetPathName());
}

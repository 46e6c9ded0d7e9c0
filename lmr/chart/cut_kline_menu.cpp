// Chart menu commands the K-line pane carries out itself.
#include "lmr/chart/cut_kline.h"

namespace {

struct ChartTypeCommand {
    UINT id;
    const char* name;
};
// "Ｋ线图", "收盘价线", "美国线", "宝塔线", "压缩线" and the point-and-figure chart.
constexpr ChartTypeCommand kChartTypeCommands[] = {{28724, "KLINE"}, {28725, "CLOSE"},  {28726, "BAR"},
                                                   {28727, "TWR"},   {28728, "CNDEQV"}, {28731, "XO"}};

} // namespace

int CCutTechAnalysis::OnMenu(UINT id, void*) {
    for (const ChartTypeCommand& command : kChartTypeCommands) {
        if (command.id == id) {
            SetMainChartType(command.name, m_view);
            return 1;
        }
    }
    return 0;
}

/*
 * Supplies the default settings of seventeen indicators as a dictionary from name to model, along
 * with lookups of usage text and number by name. A single table of name, number and text serves
 * both lookups. configDefaultTechInfo resolves its colours once, then for each indicator creates a
 * named model, which fetches its text through usageText, sets the values and inserts a copy under
 * the model's own name. The formulas in the texts are for display; nothing here evaluates them, so
 * values quoted there must be kept in step with the setters by hand.
 */
#include "charts/params/QZTechIndexDefaults.h"

#include "charts/params/QZTechIndexARBRModel.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexCCIModel.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexEMVModel.h"
#include "charts/params/QZTechIndexKDJModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexMTMModel.h"
#include "charts/params/QZTechIndexOBVModel.h"
#include "charts/params/QZTechIndexPSYModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechIndexVRModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "common/QZColorConfiger.h"
#include "common/QZColorHexString.h"

#include <QColor>

namespace {

// Raw strings keep line breaks and leading spaces, so re-indenting these lines would change the
// displayed text. By the AR formula, sums of 30 for HIGH-OPEN and 25 for OPEN-LOW give 30 / 25 *
// 100 = 120, the top of the range the text calls sideways. N = 26 is the countPeriod set below.
const char *const qzTechDefaultsARBRText = R"(ARBR人气意愿指标
AR人气指标以当日开盘价为基准，比较一段时间内最高价、最低价与开盘价的距离，反映市场交易的人气。
    AR＝SUM(HIGH-OPEN,N)/SUM(OPEN-LOW,N)*100
    其中N＝26
1、AR值以100为中心，在80至120之间波动时属于盘整行情，股价走势比较平稳。
2、AR值走高表示行情活跃、人气旺盛，过高则表示股价已进入高价区，应择机退出；一般AR值在150以上时，股价随时可能回落。
3、AR值走低表示人气衰退、需要充实，过低则表示股价可能已跌入低谷，可伺机介入；一般AR值在70以下时，股价随时可能反弹。
4、AR值由低位回升并突破100时，表示人气开始聚集，可视为转强信号。
5、AR指标与BR指标配合使用，判断更为可靠。
BR意愿指标:
BR意愿指标以前一日收盘价为基准，比较当日最高价、最低价与其的距离，反映市场买卖意愿的强弱。
    BR=SUM(MAX(0,HIGH-REF(CLOSE,1)),N)/SUM(MAX(0,REF(CLOSE,1)-LOW),N)*100
    其中N＝26
1、BR值的波动比AR值敏感，BR值在70至150之间时属于盘整行情，宜观望。
2、BR值在300以上时，股价随时可能回档，应择机卖出。
3、BR值在40以下时，股价随时可能反弹，应择机买入。
4、一般情况下AR可以单独使用，BR则需与AR并用，才能发挥效用。
5、AR、BR同时急速上升，表示股价已接近顶部，持股者应逢高卖出。
6、BR急速上升而AR盘整或小幅回落时，应逢高卖出。
7、BR在AR之下且低于100时，可考虑逢低买入。
8、BR从高位回落，跌幅达到一半时，若AR没有出现警戒信号，可逢低买入。
AR反映市场的买卖人气，BR反映市场的买卖意愿；两者同时急升或急跌时需要格外留意，两者配合观察能更全面地把握行情的强弱变化。)";

// Example: MID = 10 and STD = 0.5 with TIMES = 2 put the bands at 11 and 9. PERIOD and TIMES are
// countPeriod and stdMultiple in the model.
const char *const qzTechDefaultsBOLLText = R"(BOLL布林轨道
布林线利用统计学中的标准差原理，求出股价的标准差及其信赖区间，确定股价的波动范围及未来走势，以通道的形式显示股价的安全高低价位。股价通常在上轨与下轨之间运行，通道的宽窄随股价波动的大小而变化。
计算方法 :
    MID=MA(CLOSE,PERIOD)
    UPPER=MID + TIMES*STD(CLOSE,PERIOD)
    LOWER=MID - TIMES*STD(CLOSE,PERIOD)
其中PERIOD一般取20，TIMES一般取2。
应用法则:
1、股价向上穿越上轨时，表示股价处于强势，但短期可能过热，若随后跌回上轨之内，为卖出信号；股价向下穿越下轨时，表示股价处于弱势，短期可能超卖，若随后回到下轨之上，为买入信号。
2、通道由宽变窄时，表示股价波动减小、行情即将选择方向；通道由窄变宽且股价沿上轨运行时为强势，沿下轨运行时为弱势，中轨常常成为股价的支撑或压力位置。)";

// Example: TYP = 10.3, MA = 10 and AVEDEV = 0.2 give 0.3 / (0.015 * 0.2) = 100, just at the upper
// threshold the text describes.
const char *const qzTechDefaultsCCIText = R"(CCI商品通道指标
CCI指标专门测量股价是否已超出常态分布范围，属于超买超卖类指标中较特殊的一种。它的波动范围在正无穷大到负无穷大之间，不会像其他超买超卖指标那样出现钝化现象，有利于投资者更好地研判行情，特别是那些短期内暴涨暴跌的非常态行情。
计算公式：
    TYP:=(HIGH+LOW+CLOSE)/3;
    CCI:(TYP-MA(TYP,N))/(0.015*AVEDEV(TYP,N));
其中N一般取14。
CCI在+100至-100之间运行时属于常态区间，指标参考意义不大；CCI由下向上突破+100时，表示股价进入超常态的强势区间，可以考虑买入并密切关注；CCI由上向下跌破-100时，表示股价进入超常态的弱势区间，应以观望为主。CCI从+100以上回落到+100以下时，表示强势行情可能结束，应考虑卖出；CCI从-100以下回升到-100以上时，表示弱势行情可能结束，可以考虑逢低买入。)";

// An ordinary literal built from adjacent pieces, so line breaks and the full-width space are
// written as escapes; in a raw string those escapes would appear as typed.
const char *const qzTechDefaultsDMAText = "DMA平均差\n"
    "算法：\n"
    "1、DIF快线上穿DIFMA慢线，为买入信号提示，表示趋势将向上运行。\n"
    "2、DIF快线下穿DIFMA慢线，为卖出信号提示，表示趋势将向下运行。"
    "收盘价的短期平均与长期平均的差除以短期天数，得DMA；DMA的M日平均为DIFMA。\n"
    "计算公式：\n"
    "DIF:MA(CLOSE,N1)-MA(CLOSE,N2);\n"
    "DIFMA:MA(DIF,M);\n"
    "参数：N1 短期天数  N2 长期天数\u3000M 计算移动平均的天数一般为10、50、10.";

// J can leave the 0 to 100 range that K and D keep: K = 90 and D = 70 give 3 * 90 - 2 * 70 = 130.
const char *const qzTechDefaultsKDJText = R"(KDJ随机指标
KDJ指标又叫随机指标，综合了动量观念、强弱指标及移动平均线的优点，通过一个特定周期内出现过的最高价、最低价及最后一个计算周期的收盘价及这三者之间的比例关系，计算最后一个计算周期的未成熟随机值RSV，然后根据平滑移动平均线的方法计算K值、D值与J值，并绘成曲线图来研判股票走势。
计算公式：
    RSV＝(CLOSE-LLV(lOW,N1))/(HHV(HIGH,N1)-LLV（LOW,N1))*100
    K＝SMA（RSV，N2，1）
    D＝SMA（K，N3，1）
    J=3*K-2*D
    其中N1＝9，N2＝3，N3＝3。
应用法则：
1、K值与D值的取值范围都是0至100，J值可以超过100或低于0。一般K值、D值在80以上为超买区，在20以下为超卖区，在20至80之间为徘徊区。
2、当K值大于D值时，表示股价处于上升趋势；K线从下向上穿过D线时，形成“金叉”，是买入信号。
3、当K值小于D值时，表示股价处于下降趋势；K线从上向下穿过D线时，形成“死叉”，是卖出信号。
4、金叉出现在20以下的超卖区时，买入信号更为可靠；如果在低位出现两次金叉，可靠性更高。
5、死叉出现在80以上的超买区时，卖出信号更为可靠；如果在高位出现两次死叉，可靠性更高。
6、J值大于100时为超买，小于0时为超卖，J值的变化最为敏感，常常领先于K值和D值显示顶部和底部。
7、KDJ曲线与股价走势出现背离时，例如股价创出新高而KDJ没有创出新高，是行情可能反转的信号。
8、在股价窄幅盘整的行情中，KDJ指标会在超买区或超卖区反复出现钝化，此时应结合其他指标综合判断。
9、KDJ指标比较灵敏，适合短线操作；用于周线、月线等较长周期时，可以帮助判断中长期趋势。
由于KDJ指标对股价变化反应灵敏，信号出现较多，投资者在使用时需要结合成交量、趋势线以及其他技术指标共同研判，避免因频繁交易带来损失。在强势上涨或下跌的单边行情中，KDJ指标往往会长时间停留在超买区或超卖区，此时不宜仅凭超买超卖信号进行逆势操作。)";

const char *const qzTechDefaultsMAText = R"(MA移动平均线
移动平均线是将一定时期内的收盘价之和除以该时期的天数，得到的平均价连成的曲线，用来显示股价的历史波动情况，进而反映股价未来的发展趋势。常用的有5日、10日、20日、60日等均线，短期均线反应灵敏，长期均线走势平稳。
一般用法：
1、平均线从下降逐渐转为水平，并有往上抬头的迹象，而股价从平均线下方向上突破时，为买入信号。
2、股价位于平均线之上运行，回档时未跌破平均线，后又再度上升时，为买入时机。
3、股价位于平均线之上运行，回档时跌破平均线，但短期平均线继续呈上升趋势，此时为买入时机。
4、股价位于平均线以下运行，突然暴跌，距离平均线太远，极有可能向平均线靠近，此时为买入时机。
5、股价位于平均线之上运行，连续数日大涨，离平均线愈来愈远，说明近期内购买股票者获利丰厚，随时都会产生获利回吐的卖压，应暂时卖出持股。
6、平均线从上升逐渐转为盘局或下跌，而股价向下跌破平均线时，为卖出信号。
7、股价位于平均线之下运行，反弹时未突破平均线，且平均线跌势减缓，趋于水平后又出现下跌趋势，此时为卖出时机。
8、股价反弹后在平均线上方徘徊，而平均线却继续下跌，宜卖出所持股票。)";

// The bar is twice the gap between the lines: DIF = 0.5 and DEA = 0.3 give (0.5 - 0.3) * 2 = 0.4,
// and it turns negative when DIF falls below DEA.
const char *const qzTechDefaultsMACDText = R"(MACD指数平滑移动平均线
MACD指标利用收盘价的短期指数移动平均线与长期指数移动平均线之间的聚合与分离状况，对买进、卖出时机作出研判。DIF为快线，DEA为慢线，MACD柱为两者之差的两倍，红柱表示多头力量，绿柱表示空头力量。
计算公式：
    DIF＝EMA（CLOSE，SHORT）－EMA（CLOSE，LONG）
    DEA＝EMA（DIF，MID）
    MACD＝（DIF－DEA）*2
    其中LONG=26，SHORT=12，MID=9
1、DIF与DEA均为正值，即都在零轴线以上时，大势属多头市场，DIF向上突破DEA，可作买入信号。
2、DIF与DEA均为负值，即都在零轴线以下时，大势属空头市场，DIF向下跌破DEA，可作卖出信号。
3、当DEA线与K线趋势发生背离时为反转信号。
4、DEA在盘整局面时失误率较高，但如果配合RSI及KDJ指标可适当弥补缺点。
MACD指标属于趋势类指标，信号出现较为滞后，但可靠性较高，适合把握中期趋势；在震荡行情中，DIF与DEA频繁交叉，信号参考意义会降低，应结合其他指标使用。)";

// Smoothed gains are divided by smoothed absolute changes, so the result stays within 0 to 100: 3
// against 4 gives 75.
const char *const qzTechDefaultsRSIText = R"(RSI相对强弱指标
相对强弱指标RSI通过比较一段时期内的平均收盘涨数和平均收盘跌数来分析市场买卖盘的意向和实力，从而作出未来市场的走势判断。RSI的取值介于0至100之间，50为多空平衡的分界线。
计算公式
    LC＝REF(CLOSE,1)
    RSI1＝SMA(MAX(CLOSE-LC,0),N1,1)/SMA(ABS(CLOSE-LC),N1,1)*100
    RSI2＝SMA(MAX(CLOSE-LC,0),N2,1)/SMA(ABS(CLOSE-LC),N2,1)*100
    RSI3＝SMA(MAX(CLOSE-LC,0),N3,1)/SMA(ABS(CLOSE-LC),N3,1)*100
    其中N1＝6，N2＝12，N3＝24
应用法则
1、RSI值在50以上时为强势市场，在50以下时为弱势市场。
2、RSI值在80以上为超买区，股价随时可能回落，应考虑卖出。
3、RSI值在20以下为超卖区，股价随时可能反弹，可考虑买入。
4、短期RSI在20以下的水平，由下向上交叉长期RSI时，为买入信号。
5、短期RSI在80以上的水平，由上向下交叉长期RSI时，为卖出信号。
6、股价一波比一波高，而RSI一波比一波低，形成顶背离时，股价容易反转下跌。
7、股价一波比一波低，而RSI一波比一波高，形成底背离时，股价很容易反转上涨。
8、RSI在高位形成M头或三重顶等形态时，是卖出信号；在低位形成W底或三重底等形态时，是买入信号。
9、RSI的连线可以画出趋势线，RSI跌破上升趋势线或突破下降趋势线，往往领先于股价发出转势信号。
10、在单边强势或弱势行情中，RSI可能长时间停留在超买区或超卖区出现钝化，此时不宜单凭超买超卖信号逆势操作。
参数越小，RSI越灵敏，信号越多但失误也越多；参数越大，RSI越平稳，信号越少但可靠性越高。投资者可根据自己的操作周期选择合适的参数，并结合成交量及其他指标综合研判。)";

const char *const qzTechDefaultsVOLText = "VOL成交量\n"
    "画法：若收盘价高过开盘价，成交量画红色空心实体；否则画绿色实心。\n"
    "MA1、MA2、MA3分别为成交量的M1日、M2日、M3日均线\n"
    "参数：M1、M2、M3一般取5日、10日、20日";

// Adds to the VOL text that dashed bars are a forecast for the current bar, and says that the
// averages use the actual volume.
const char *const qzTechDefaultsVOLVText = "VOLV虚拟成交量\n"
    "画法：若收盘价（或最新价）高过开盘价，成交量画红色空心实体；否则画绿色实心。虚线柱体是指对当前K线的预测值。\n"
    "MA1、MA2、MA3分别为实际成交量的M1日、M2日、M3日均线\n"
    "参数：M1、M2、M3一般取5日、10日、20日";

// This text names N and M without usual values, so the 14 and 9 chosen for EMV stand only in
// configDefaultTechInfo.
const char *const qzTechDefaultsEMVText = R"(EMV简易波动指标
EMV指标将价格与成交量的变化结合成一个波动指标来反映股价或指数的变动状况。其原理是：股价上涨若伴随成交量放大，说明上涨需要较大的力量推动；若成交量较小而股价仍能上涨，说明上涨阻力小、走势轻松。反之，下跌时成交量萎缩，说明下跌阻力小。EMV以每日最高价与最低价的平均值的变化，乘以当日最高价与最低价之差与成交量的比值，再经过N日累计或平均得到；EMVA为EMV的M日移动平均。EMV的数值在零轴上下波动，零轴以上表示股价上涨比较轻松，零轴以下表示股价下跌比较轻松。
由于EMV指标综合考虑了价格的波动幅度和成交量的配合关系，它能够较好地反映市场上涨或下跌的难易程度。当价格上涨而成交量未能同步放大时，EMV的数值会明显增大，提示上涨的阻力较小；当价格下跌而成交量明显放大时，EMV的数值会变化不大，提示下跌遇到较强的承接。
用法：
1、EMV由下向上穿越零轴时为买入信号，表示股价上涨比较轻松，后市看好；EMV由上向下穿越零轴时为卖出信号，表示股价下跌比较轻松，后市看淡。
2、EMV与其平均线EMVA配合使用：EMV由下向上穿越EMVA时可考虑买入，EMV由上向下穿越EMVA时可考虑卖出；EMV与EMVA同在零轴以上运行时为多头市场，同在零轴以下运行时为空头市场。
注意：EMV指标在成交量稀少的冷门股上容易失真，在盘整行情中信号也会频繁出现，失误较多。使用时应观察较长的一段时间，关注EMV的整体运行方向而非某一天的数值，并结合股价走势、成交量及其他趋势类指标共同研判，以提高判断的准确性。EMV指标更适合中长线投资者用于判断趋势，短线投资者参考时应降低其权重。)";

const char *const qzTechDefaultsEMAText = "EMA指数平均数指标\n"
    "绘制收盘价的P1日、P2日、P3日、P4日、P5日、P6日指数平滑移动平均线。\n"
    "P1、P2、P3、P4、P5、P6一般取5日、10日、20日、60日、120日、250日";

// The scale runs against RSI: with a high of 20, a low of 10 and a close of 18, WR is 100 * 2 / 10
// = 20, so a close near the high gives a small value.
const char *const qzTechDefaultsWRText = R"(WR威廉指标
威廉指标WR通过分析一段时间内股价最高价、最低价和收盘价之间的关系，来判断股市的超买超卖现象，预测股价中短期的走势。WR的取值介于0至100之间，数值越小表示市场越强，数值越大表示市场越弱。
计算公式：
    WR1:100*(HHV(HIGH,N)-CLOSE)/(HHV(HIGH,N)-LLV(LOW,N));
    WR2:100*(HHV(HIGH,N1)-CLOSE)/(HHV(HIGH,N1)-LLV(LOW,N1));
其中N一般取10，N1一般取6。
应用法则：
1、WR值在80以上时，市场处于超卖状态，股价可能见底，可考虑买入。
2、WR值在20以下时，市场处于超买状态，股价可能见顶，可考虑卖出。
3、WR值由超卖区向上爬升，只表示股价可能转强，若继续向上突破50中轴线，则上涨的可能性较大，可以买入。
4、WR值由超买区向下回落，只表示股价可能转弱，若继续向下跌破50中轴线，则下跌的可能性较大，应当卖出。
5、WR在超买区或超卖区连续多次触顶或触底，往往是行情即将反转的信号，但在单边行情中容易出现钝化。
其他参考标准:
WR指标反应灵敏，信号出现频繁，宜与相对强弱指标RSI、随机指标KDJ等配合使用；在强势上涨或下跌的行情中，WR常常长时间停留在超买区或超卖区，此时不宜单凭其信号进行逆势操作。当WR与股价走势出现背离时，应引起足够重视，它往往预示着原有趋势即将结束。)";

// MTM is a price difference, not a percentage: a close of 12 against 10 N days ago gives 2, so its
// size depends on the price level.
const char *const qzTechDefaultsMTMText = R"(MTM动量指标
动量指标MTM是一种专门研究股价波动的中短期技术分析工具，它以当日收盘价与N日前收盘价的差值来衡量股价涨跌的速度，从而分析股价趋势的强弱。
    公式：MTM:CLOSE-REF(CLOSE,N);
    MTMMA:MA(MTM,M);
其中N一般取12，M一般取6。
1、MTM由下向上突破零轴时为买入信号，由上向下跌破零轴时为卖出信号。
2、MTM由下向上穿越其平均线MTMMA时可考虑买入，由上向下穿越MTMMA时可考虑卖出；股价创新高而MTM未创新高时，形成顶背离，应当警惕。
特点：
1、MTM指标能够领先于股价反映涨跌速度的变化，适合捕捉趋势的转折。
2、MTM在盘整行情中信号较多、失误较多，宜与其他指标配合使用。)";

// An unchanged close adds nothing: a rise on volume 5, an equal close on 7 and a fall on 4 give 5
// + 0 - 4 = 1.
const char *const qzTechDefaultsOBVText = R"(OBV能量潮
能量潮指标OBV将成交量数量化，制成趋势线，配合股价趋势线，从价格的变动及成交量的增减关系推测市场气氛。其理论基础是市场价格的变动必须有成交量配合，价格的升降而成交量不相应升降，则市场价格的变动难以持续。
计算公式：
    VA:=IF(CLOSE>REF(CLOSE,1),VOL,-VOL);
    OBV:SUM(IF(CLOSE=REF(CLOSE,1),0,VA),0);
    MAOBV:MA(OBV,M);
其中M一般取30。
应用法则：
1、股价上升而OBV线下降，表示买盘无力，股价可能回跌。
2、股价下降而OBV线上升，表示买盘旺盛，逢低接手强劲，股价可能止跌回升。
3、OBV线缓慢上升，表示买气逐渐加强，为买入信号。
4、OBV线急速上升，表示力量将用尽，为卖出信号。
5、OBV线从正的累积数转为负数时，为下跌趋势，应该卖出持有股票；反之，OBV线从负的累积数转为正数时，应该买进股票。
OBV指标更适合用于短期操作，它对于判断股价是否突破盘整区、确认趋势的真实性很有帮助；但OBV不能单独作为买卖依据，应结合股价趋势与其他技术指标综合研判。)";

// Example: 9 rising closes out of N = 12 give 9 / 12 * 100 = 75, the edge of the normal range.
const char *const qzTechDefaultsPSYText = R"(PSY心理线
心理线PSY是研究投资者对股市涨跌产生心理波动的情绪指标。它以一段时间内收盘价上涨的天数占总天数的百分比，来衡量市场的人气和买卖双方的力量对比。
计算公式：
    PSY:COUNT(CLOSE>REF(CLOSE,1),N)/N*100;
    PSYMA:MA(PSY,M);
其中N一般取12，M一般取6。
应用法则 :
1、PSY值在25至75之间为常态区域，多空力量大致平衡。
2、PSY值高于75为超买区，股价可能回落，应考虑卖出。
3、PSY值低于25为超卖区，股价可能反弹，可考虑买入。
4、PSY值在高位出现两次以上的峰顶时，为卖出信号；在低位出现两次以上的谷底时，为买入信号。
5、PSY与股价走势出现背离时，往往是行情反转的信号。
6、PSY由下向上穿越PSYMA时可考虑买入，由上向下穿越PSYMA时可考虑卖出。)";

// Volume on days with an unchanged close enters both sides at half weight: TH = 300, TL = 200 and
// TQ = 100 give 100 * 700 / 500 = 140.
const char *const qzTechDefaultsVRText = R"(VR容量指标
成交量比率VR是一项通过分析股价上升日成交量与股价下降日成交量的比值，从而掌握市场买卖气势的中期技术指标。其理论基础是“量价理论”和“反市场操作理论”，认为量先价行，量增价涨，量减价跌。
计算公式：
    LC:=REF(CLOSE,1);
    TH:=SUM(IF(CLOSE>LC,VOL,0),N);
    TL:=SUM(IF(CLOSE<LC,VOL,0),N);
    TQ:=SUM(IF(CLOSE=LC,VOL,0),N);
    VR:100*(TH*2+TQ)/(TL*2+TQ);
    VRMA:MA(VR,M);
其中N一般取26，M一般取6。
应用法则：
1、VR值在40至70之间为低价区，可考虑逢低买入。
2、VR值在80至150之间为安全区，股价波动较小。
3、VR值在160至450之间为获利区，应考虑获利了结。
4、VR值在450以上为警戒区，股价随时可能见顶回落，应卖出持股。
5、成交额极低时VR值会偏高，此时不宜据此卖出，应结合股价位置判断。
特点：
1、VR指标侧重于成交量的变化，能较好地反映市场人气。
2、VR在低价区的买入信号可信度较高。
3、VR在高价区的卖出信号应配合其他指标确认。
4、VR指标不适合单独使用，宜与心理线PSY、能量潮OBV等配合使用。
5、VR值由低价区向上攀升时，表示买气逐渐增强。
6、VR值在获利区以上快速上升时，表示市场过热。
7、VR值快速下降时，表示市场人气迅速减弱。)";

// One row ties a name to its number and text, so usageText and getTechIndexEnumFromTechIndexName
// know exactly the same names.
struct QZTechDefaultsEntry
{
    const char *name;
    // Not the row's position: ARBR comes first and has 4. VOL has 0, so 0 is a valid answer.
    qint64 number;
    const char *text;
};

// Name, number and usage text of each indicator (number 7 has no model).
const QZTechDefaultsEntry qzTechDefaultsEntries[] = {
    {"ARBR", 4, qzTechDefaultsARBRText},  {"BOLL", 17, qzTechDefaultsBOLLText},
    {"CCI", 5, qzTechDefaultsCCIText},    {"DMA", 6, qzTechDefaultsDMAText},
    {"KDJ", 2, qzTechDefaultsKDJText},    {"MA", 16, qzTechDefaultsMAText},
    {"MACD", 1, qzTechDefaultsMACDText},  {"RSI", 3, qzTechDefaultsRSIText},
    {"VOL", 0, qzTechDefaultsVOLText},    {"VOLV", 8, qzTechDefaultsVOLVText},
    {"EMV", 9, qzTechDefaultsEMVText},    {"EMA", 15, qzTechDefaultsEMAText},
    {"WR", 10, qzTechDefaultsWRText},     {"MTM", 11, qzTechDefaultsMTMText},
    {"OBV", 12, qzTechDefaultsOBVText},   {"PSY", 13, qzTechDefaultsPSYText},
    {"VR", 14, qzTechDefaultsVRText},
};

// The name must be in the table above, otherwise info is a null string, which the archive then
// leaves out. The remaining fields keep the model's initial values until the caller sets them.
template <typename Model>
Model qzTechDefaultsNamed(const char *name)
{
    Model model;
    model.setIndexName(QString::fromLatin1(name));
    model.setInfo(QZTechIndexDefaults::usageText(model.indexName()));
    return model;
}

template <typename Model>
void qzTechDefaultsInsert(QVariantMap &dict, const Model &model)
{
    // The key comes from the model itself, so key and indexName agree on insertion; a second model
    // with the same name would replace the first. The QVariant holds the exact model class, which
    // QZTechIndexArchive needs to find its row.
    dict.insert(model.indexName(), QVariant::fromValue(model));
}

} // namespace

QString QZTechIndexDefaults::usageText(const QString &name)
{
    for (const QZTechDefaultsEntry &e : qzTechDefaultsEntries) {
        // Compares whole names and case, so VOL does not match VOLV and "vol" finds nothing.
        if (name == QLatin1String(e.name))
            return QString::fromUtf8(e.text);
    }
    return QString();
}

qint64 QZTechIndexDefaults::getTechIndexEnumFromTechIndexName(const QString &name)
{
    for (const QZTechDefaultsEntry &e : qzTechDefaultsEntries) {
        if (name == QLatin1String(e.name))
            return e.number;
    }
    // Below every number in the table, since 0 already belongs to VOL.
    return -1;
}

// Builds a new dictionary on each call, so a caller may change its copy without touching the
// defaults. Being a QMap, it iterates in key order, not in the order of the blocks below.
QVariantMap QZTechIndexDefaults::configDefaultTechInfo()
{
    // The fixed colour set never changes during a run, so a fresh one answers
    // the same as the configuration's.
    const QZColorConfiger colors;
    const auto color = [](const QString &hex) { return QZColorHexString::colorWithHexString(hex); };
    const QColor blue = color(colors.techIndexBlueColor());
    const QColor orange = color(colors.techIndexOrangeColor());
    const QColor cyan = color(colors.techIndexCyanColor());
    const QColor pink = color(colors.techIndexPinkColor());
    const QColor purple = color(colors.techIndexPurpleColor());
    const QColor pinkPurple = color(colors.techIndexPinkPurpleColor());
    const QColor yellow = color(colors.techIndexYellowColor());
    // Read from a different getter than yellow: the lower Bollinger band uses this one, while MA7
    // and EMA7 use the other.
    const QColor generalYellow = color(colors.yellowColor());

    QVariantMap dict;

    // Each block follows one order: create, set, insert. The insert copies the model, so a setter
    // called after it would not reach the dictionary.
    auto arbr = qzTechDefaultsNamed<QZTechIndexARBRModel>("ARBR");
    arbr.setCountPeriod(26);
    arbr.setHaveAR(true);
    arbr.setHaveBR(true);
    arbr.setArColor(blue);
    arbr.setBrColor(orange);
    qzTechDefaultsInsert(dict, arbr);

    auto boll = qzTechDefaultsNamed<QZTechIndexBOLLModel>("BOLL");
    boll.setCountPeriod(20);
    boll.setStdMultiple(2);
    boll.setHaveMID(true);
    boll.setHaveUPPER(true);
    boll.setHaveLOWER(true);
    boll.setMidColor(cyan);
    boll.setUpperColor(purple);
    boll.setLowerColor(generalYellow);
    qzTechDefaultsInsert(dict, boll);

    auto cci = qzTechDefaultsNamed<QZTechIndexCCIModel>("CCI");
    cci.setCountPeriod(14);
    cci.setHaveCCI(true);
    cci.setCciColor(blue);
    qzTechDefaultsInsert(dict, cci);

    auto dma = qzTechDefaultsNamed<QZTechIndexDMAModel>("DMA");
    dma.setShortPeriod(10);
    dma.setLongPeriod(50);
    dma.setMovingAveragePeriod(10);
    dma.setHaveDIF(true);
    dma.setHaveDIFMA(true);
    dma.setDifColor(blue);
    dma.setDifmaColor(orange);
    qzTechDefaultsInsert(dict, dma);

    auto kdj = qzTechDefaultsNamed<QZTechIndexKDJModel>("KDJ");
    kdj.setCountPeriod(9);
    kdj.setMovingAvgPeriod1(3);
    kdj.setMovingAvgPeriod2(3);
    kdj.setHaveK(true);
    kdj.setHaveD(true);
    kdj.setHaveJ(true);
    kdj.setKColor(blue);
    kdj.setDColor(orange);
    kdj.setJColor(pink);
    qzTechDefaultsInsert(dict, kdj);

    // MA and EMA: seven lines, the first four on.
    auto ma = qzTechDefaultsNamed<QZTechIndexMAModel>("MA");
    ma.setMovingAvgPeriod1(5);
    ma.setMovingAvgPeriod2(10);
    ma.setMovingAvgPeriod3(20);
    ma.setMovingAvgPeriod4(60);
    ma.setMovingAvgPeriod5(120);
    ma.setMovingAvgPeriod6(250);
    ma.setMovingAvgPeriod7(500);
    ma.setHaveMA1(true);
    ma.setHaveMA2(true);
    ma.setHaveMA3(true);
    ma.setHaveMA4(true);
    // Lines five to seven are off but still get a period and a colour, so turning one on needs
    // only its switch.
    ma.setHaveMA5(false);
    ma.setHaveMA6(false);
    ma.setHaveMA7(false);
    ma.setMa1Color(blue);
    ma.setMa2Color(orange);
    ma.setMa3Color(pinkPurple);
    ma.setMa4Color(pink);
    ma.setMa5Color(cyan);
    ma.setMa6Color(purple);
    ma.setMa7Color(yellow);
    qzTechDefaultsInsert(dict, ma);

    auto macd = qzTechDefaultsNamed<QZTechIndexMACDModel>("MACD");
    macd.setShortPeriod(12);
    macd.setLongPeriod(26);
    macd.setMovingAvgPeriod(9);
    macd.setHaveDIF(true);
    macd.setHaveDEA(true);
    // No colour is set for the bars here; the usage text describes them as red and green.
    macd.setHaveMACD(true);
    macd.setDifColor(blue);
    macd.setDeaColor(pinkPurple);
    qzTechDefaultsInsert(dict, macd);

    auto rsi = qzTechDefaultsNamed<QZTechIndexRSIModel>("RSI");
    rsi.setMovingAvgPeriod1(6);
    rsi.setMovingAvgPeriod2(12);
    rsi.setMovingAvgPeriod3(24);
    rsi.setUpperValue(80);
    rsi.setLowerValue(20);
    rsi.setHaveRSI1(true);
    rsi.setHaveRSI2(true);
    rsi.setHaveRSI3(true);
    rsi.setRsi1Color(blue);
    rsi.setRsi2Color(pinkPurple);
    rsi.setRsi3Color(orange);
    qzTechDefaultsInsert(dict, rsi);

    auto vol = qzTechDefaultsNamed<QZTechIndexVOLModel>("VOL");
    vol.setMovingAvgPeriod1(5);
    vol.setMovingAvgPeriod2(10);
    vol.setMovingAvgPeriod3(20);
    vol.setHaveVOL(true);
    vol.setHaveMAVOL1(true);
    vol.setHaveMAVOL2(true);
    vol.setHaveMAVOL3(false);
    vol.setMavol1Color(blue);
    vol.setMavol2Color(orange);
    vol.setMavol3Color(pinkPurple);
    qzTechDefaultsInsert(dict, vol);

    auto volv = qzTechDefaultsNamed<QZTechIndexVOLVModel>("VOLV");
    volv.setMovingAvgPeriod1(5);
    volv.setMovingAvgPeriod2(10);
    volv.setMovingAvgPeriod3(20);
    // This switch stands where VOL has setHaveVOL. The periods, averages and colours equal those
    // of VOL but are written out again, so a change to one block does not carry over to the other.
    volv.setHaveVOLTDX(true);
    volv.setHaveMAVOL1(true);
    volv.setHaveMAVOL2(true);
    volv.setHaveMAVOL3(false);
    volv.setMavol1Color(blue);
    volv.setMavol2Color(orange);
    volv.setMavol3Color(pinkPurple);
    qzTechDefaultsInsert(dict, volv);

    auto emv = qzTechDefaultsNamed<QZTechIndexEMVModel>("EMV");
    emv.setMovingAvgPeriod1(14);
    emv.setMovingAvgPeriod2(9);
    emv.setHaveEMV(true);
    emv.setHaveEMVA(true);
    emv.setEmvColor(blue);
    emv.setEmvaColor(orange);
    qzTechDefaultsInsert(dict, emv);

    // Repeats the periods, switches and colours of MA by hand; a change there must be made here
    // too if the two are to stay alike.
    auto ema = qzTechDefaultsNamed<QZTechIndexEMAModel>("EMA");
    ema.setMovingAvgPeriod1(5);
    ema.setMovingAvgPeriod2(10);
    ema.setMovingAvgPeriod3(20);
    ema.setMovingAvgPeriod4(60);
    ema.setMovingAvgPeriod5(120);
    ema.setMovingAvgPeriod6(250);
    ema.setMovingAvgPeriod7(500);
    ema.setHaveEMA1(true);
    ema.setHaveEMA2(true);
    ema.setHaveEMA3(true);
    ema.setHaveEMA4(true);
    ema.setHaveEMA5(false);
    ema.setHaveEMA6(false);
    ema.setHaveEMA7(false);
    ema.setEma1Color(blue);
    ema.setEma2Color(orange);
    ema.setEma3Color(pinkPurple);
    ema.setEma4Color(pink);
    ema.setEma5Color(cyan);
    ema.setEma6Color(purple);
    ema.setEma7Color(yellow);
    qzTechDefaultsInsert(dict, ema);

    auto wr = qzTechDefaultsNamed<QZTechIndexWRModel>("WR");
    // The first period is the longer one here, 10 before 6, as N and N1 in the text; RSI's periods
    // rise instead.
    wr.setCountPeriod1(10);
    wr.setCountPeriod2(6);
    // Same numbers as for RSI with the opposite reading: by the text, WR above 80 means oversold
    // and below 20 overbought.
    wr.setUpperValue(80);
    wr.setLowerValue(20);
    wr.setHaveWR1(true);
    wr.setHaveWR2(true);
    wr.setWr1Color(blue);
    wr.setWr2Color(orange);
    qzTechDefaultsInsert(dict, wr);

    auto mtm = qzTechDefaultsNamed<QZTechIndexMTMModel>("MTM");
    mtm.setCountPeriod(12);
    mtm.setMovingAveragePeriod(6);
    mtm.setHaveMTM(true);
    mtm.setHaveMTMMA(true);
    mtm.setMtmColor(blue);
    mtm.setMtmmaColor(orange);
    qzTechDefaultsInsert(dict, mtm);

    auto obv = qzTechDefaultsNamed<QZTechIndexOBVModel>("OBV");
    // Here countPeriod is the M of the average MAOBV; the OBV formula itself has no adjustable
    // period.
    obv.setCountPeriod(30);
    obv.setHaveOBV(true);
    obv.setHaveMAOBV(true);
    obv.setObvColor(blue);
    obv.setMaobvColor(orange);
    qzTechDefaultsInsert(dict, obv);

    auto psy = qzTechDefaultsNamed<QZTechIndexPSYModel>("PSY");
    psy.setCountPeriod(12);
    psy.setMovingAveragePeriod(6);
    psy.setHavePSY(true);
    psy.setHavePSYMA(true);
    psy.setPsyColor(blue);
    psy.setPsymaColor(orange);
    qzTechDefaultsInsert(dict, psy);

    auto vr = qzTechDefaultsNamed<QZTechIndexVRModel>("VR");
    // 26 is the N over which the three volume sums run; the 6 set next is the M of VRMA.
    vr.setCountPeriod(26);
    vr.setMovingAveragePeriod(6);
    vr.setHaveVR(true);
    vr.setHaveVRMA(true);
    vr.setVrColor(blue);
    vr.setVrmaColor(orange);
    qzTechDefaultsInsert(dict, vr);

    return dict;
}

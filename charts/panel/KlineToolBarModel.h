#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

struct KLineChartRecordEntity;

namespace qz {

// What the tool bar's rules ask of the program; each empty member takes the
// program's own.
struct KlineToolBarServices
{
    std::function<QVariant(const QString &key)> preference;
    std::function<void(const QVariant &value, const QString &key)> setPreference;
    // The indicator's settings model by name ("MA", "EMA", "BOLL").
    std::function<QVariant(const QString &name)> techModel;

    KlineToolBarServices resolved() const;
};

// One of the seven legend labels of the K face.
struct KlineToolBarLegendLabel
{
    QString text;
    bool enabled = false;
    // The colour to give the label; empty leaves it as it was.
    std::optional<QColor> color;
    bool visible = true;
};

// The chart tool bar without its widgets: the price adjustment and its
// title, the main-chart overlay with the settings button's place, the
// legend of a bar, the chips' frames and the coordinates-reverse button.
class KlineToolBarModel
{
public:
    using Legend = std::array<KlineToolBarLegendLabel, 7>;

    static constexpr double kChipHeight = 20;
    static constexpr double kChipMinWidth = 41;
    static constexpr double kChipGap = 8;
    static constexpr double kMinusRightWithConfig = 38;
    static constexpr double kMinusRightAlone = 12;

    explicit KlineToolBarModel(KlineToolBarServices services = {});

    // ---- Price adjustment ---------------------------------------------------------
    // 0 none, 1 forward, 2 backward; read from "SelectRevertRightsType" at
    // creation (1 when missing).
    qint64 revRightsType() const { return m_revRightsType; }
    // Sets and stores the choice, even an unchanged one.
    void selectRevertRightsType(qint64 type);
    QString fqTitle() const { return fqTitle(m_revRightsType); }
    static QString fqTitle(qint64 type);
    static QStringList fqMenuTitles();

    // ---- Main-chart overlay -------------------------------------------------------
    qint64 currentTechIdxType() const { return m_currentTechIdxType; }
    void setCurrentTechIdxType(qint64 type) { m_currentTechIdxType = type; }
    // The overlay button's title: "指标" for none, else the overlay's name.
    QString techButtonTitle() const;
    // The settings button shows for every overlay but none, and the zoom-out
    // button moves in when it is hidden.
    bool configVisible() const { return m_currentTechIdxType != -1; }
    double btnMinusRight() const { return configVisible() ? kMinusRightWithConfig : kMinusRightAlone; }
    // The overlays of the menu in their fixed order: MA, BOLL, EMA, none.
    static QList<qint64> techMenuTags();

    // ---- Legend ---------------------------------------------------------------------
    // The labels for the current overlay and a bar (none empties the texts);
    // the settings models are read at every call.
    Legend legend(const KLineChartRecordEntity *record) const;

    // ---- Time-share strip ---------------------------------------------------------
    // Chip colour by position: "F24BEF", "ADADAD", "FF5454", then orange.
    static QColor superimposeColorWithIndex(qint64 index);
    // The chips' frames from x on, in a bar that high (y down), one per
    // name width; every value is truncated to whole points.
    static QList<QRect> superimposeLayout(double startX, double barHeight, const QList<double> &nameWidths);
    // The reverse button shows for exactly one superimposed stock while the
    // tags switch ("QZStockImposeTagsSwitch", on when missing) is not off.
    bool reverseButtonVisible(qsizetype superimposedCount) const;
    static QString reverseButtonImage(bool chartReverState);
    static QString reverseButtonTips(bool chartReverState);

    static QString kCoordsTitle(qint64 kCoordsType);
    static QString fullCoordinateTitle(bool isFullCoordinate);
    // The code label: the code, or "--" without one.
    static QString stockCodeText(const QString &code);

private:
    KlineToolBarServices m_services;
    qint64 m_revRightsType = 1;
    qint64 m_currentTechIdxType = -1;
};

} // namespace qz

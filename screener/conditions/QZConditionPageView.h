#pragma once

#include "screener/conditions/QZConditionPageLogic.h"
#include "uikit/views/TextFiledCursorSetResponderDelegate.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QZConditionRangeField;
class QZMyStrategyPlanModel;
class QZTipsButton;

namespace qz {

// What the condition pages' widgets share: the range rows built from the
// page's key table, the edits forwarded to the page's logic, the field looks
// and the active field. The pages add their own controls around it.
class QZConditionPageView : public QWidget, public TextFiledCursorSetResponderDelegate
{
    Q_OBJECT

public:
    using CountBlock = std::function<void()>;
    using BorderBlock = std::function<void(QZConditionRangeField *field)>;

    static constexpr int kPageWidth = 270;
    static constexpr int kRowPitch = 31;

    ~QZConditionPageView() override;

    QWidget *view() { return this; }
    QZConditionPageLogic &logic() { return *m_logic; }
    const QZConditionPageLogic &logic() const { return *m_logic; }

    void setCountBlock(CountBlock block);
    void setBorderBlock(BorderBlock block) { m_borderBlock = std::move(block); }

    // The range fields, each row's from field before its to field.
    const QList<QZConditionRangeField *> &textfieldsArrM() const { return m_textfieldsArrM; }
    QZConditionRangeField *fromField(int row) const { return m_textfieldsArrM.value(2 * row); }
    QZConditionRangeField *toField(int row) const { return m_textfieldsArrM.value(2 * row + 1); }
    QZTipsButton *titleButton(int row) const { return m_titleButtons.value(row); }
    QLabel *toLabel(int row) const { return m_toLabels.value(row); }
    // The range field that last became first responder, or null.
    QZConditionRangeField *tmpTxtField() const { return m_tmpTxtField; }

    QList<PickerConditionParam> assembleRequestParams() const { return m_logic->assembleRequestParams(); }
    // Repaints the active field by its content, its border kept.
    void updateTextFieldsBgColor();

    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet *field) override;

    // A field's or view's 1-pt border by theme key.
    static void setTextFieldBorderColor(QZConditionRangeField *field, const QString &colorKey);

protected:
    QZConditionPageView(std::vector<QZConditionRange> ranges, bool hasChoices, int pageHeight,
                        QWidget *parent);
    // With a logic of the page's own kind.
    QZConditionPageView(std::unique_ptr<QZConditionPageLogic> logic, int pageHeight, QWidget *parent);

    // Builds one title, a from field, a to label and a to field per range,
    // rows kRowPitch apart from firstRowTop (top-left measure).
    void initRangeRows(int firstRowTop);
    QZTipsButton *makeTitleButton(const QString &title, const QString &tip, const QSizeF &tipSize,
                                  const QRect &frame);
    // A row that takes no input: its fields disabled on the disabled
    // background and border, its title and to label in the disabled text
    // colour. backgroundOnly puts only the fields' background back.
    void disableRangeRow(int row, bool backgroundOnly);
    // The fields show the logic's texts, each with the look of its content;
    // empty fields, or all when asked, get the normal border.
    void showRangeTexts(bool resetEveryBorder);

private:
    void rangeTextEdited(QZConditionRangeField *field, int row, bool toField, const QString &text);

    std::unique_ptr<QZConditionPageLogic> m_logic;
    QList<QZConditionRangeField *> m_textfieldsArrM;
    QList<QZTipsButton *> m_titleButtons;
    QList<QLabel *> m_toLabels;
    QZConditionRangeField *m_tmpTxtField = nullptr;
    BorderBlock m_borderBlock;
};

} // namespace qz

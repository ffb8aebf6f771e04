#pragma once

#include "uikit/views/TextFiledCursorSet.h"

#include <QString>

// A from or to field of a range condition. Its looks are theme keys, asked
// of the skin at each paint: a 1-pt border, a background and a text colour.
class QZConditionRangeField : public TextFiledCursorSet
{
    Q_OBJECT

public:
    explicit QZConditionRangeField(QWidget *parent = nullptr);

    const QString &borderColorKey() const { return m_borderColorKey; }
    void setBorderColorKey(const QString &key);
    const QString &backgroundColorKey() const { return m_backgroundColorKey; }
    void setBackgroundColorKey(const QString &key);
    const QString &textColorKey() const { return m_textColorKey; }
    void setTextColorKey(const QString &key);

    // The look of the field's content: the focus look with text, the plain
    // look without; the border is kept. resetBorder also puts the normal
    // border back.
    void applyContentLook(bool resetBorder);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_borderColorKey;
    QString m_backgroundColorKey;
    QString m_textColorKey;
};

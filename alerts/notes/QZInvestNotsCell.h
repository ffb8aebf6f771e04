#pragma once

#include <QWidget>

class QLabel;
class QZNotesModel;

// One row of the notes list: title, date and the start of the text.
class QZInvestNotsCell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 45;
    static constexpr const char *kIdentifier = "QZInvestNotsCell";

    explicit QZInvestNotsCell(QWidget *parent = nullptr);
    // A null note empties the row and hides its line.
    void setNote(const QZNotesModel *note);
    void applySkin();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_titleLbl;
    QLabel *m_dateLbl;
    QLabel *m_infoTxt;
    bool m_lineShown = false;
};

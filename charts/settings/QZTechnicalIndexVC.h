#pragma once

#include "uikit/ScreenLifetime.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;
class QTextEdit;
class QZTechIndexEditorView;

// The content of the indicator settings window: the list of the 17
// indicators, the selected one's usage text, its editor and the reset button.
// Editors are made on first selection and kept. While the window is shown its
// lifetime holds the observer of indicator changes (so an editor shows a change
// made in another window) and the connection to the colour panel.
class QZTechnicalIndexVC : public QWidget
{
    Q_OBJECT

public:
    explicit QZTechnicalIndexVC(QWidget *parent = nullptr);
    ~QZTechnicalIndexVC() override;

    qz::ScreenLifetime &lifetime() { return m_lifetime; }

    // Marks the row and shows its editor, scrolling the list to the top for
    // rows below 10 and to the bottom otherwise.
    void selectIndex(int row);
    void changeViewWithIndex(int row);
    void resetBtnClick();
    // The window is closing: the colour panel goes away, nothing is stored.
    void listenWindowClose();

    int selectedRow() const { return m_selectedRow; }
    QStringList techNameArr() const { return m_techNameArr; }
    // The editor of a name, made when its row was first selected; null before.
    QZTechIndexEditorView *editorForName(const QString &name) const { return m_editors.value(name); }
    QString usageText() const;
    QListWidget *leftTableView() const { return m_leftTableView; }
    QPushButton *resetBtn() const { return m_resetBtn; }
    QWidget *techIndexSettingBgView() const { return m_techIndexSettingBgView; }

private:
    void setupUI();
    void setupTableView();
    void markRow(int row);
    QZTechIndexEditorView *editorAtRow(int row);
    void observeWhileShown();

    qz::ScreenLifetime m_lifetime{this};
    QStringList m_techNameArr;
    int m_selectedRow = -1;
    QHash<QString, QZTechIndexEditorView *> m_editors;
    QListWidget *m_leftTableView = nullptr;
    QTextEdit *m_techInfoTextView = nullptr;
    QWidget *m_techIndexSettingBgView = nullptr;
    QPushButton *m_resetBtn = nullptr;
};

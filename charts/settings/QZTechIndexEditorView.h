#pragma once

#include "charts/settings/QZTechEditorLogic.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// One indicator's parameter editor: its period fields, line switches and
// colour buttons, built from the indicator's table. Its object name is the
// editor's class name ("QZTechMAView" ...). Every accepted change is stored
// and announced at once; the editor shows the stored model again whenever
// another editor changed it.
class QZTechIndexEditorView : public QWidget
{
    Q_OBJECT

public:
    // A ready editor for the indicator, or null for a name without one.
    static QZTechIndexEditorView *techEditorView(const QString &name, QWidget *parent = nullptr);

    const qz::TechEditorSpec &spec() const { return m_logic.spec(); }
    const qz::TechEditorLogic &logic() const { return m_logic; }

    // Shows the working copy's periods, colours and switches.
    void setupUI();
    // Shows the stored model when it differs from the working copy (a change
    // made in another window, or a reset).
    void refreshFromStore();
    // Re-reads the stored model and brings the colour panel, when this editor
    // opened it, to the reloaded colour of its line.
    const std::function<void()> &resetBlock() const { return m_resetBlock; }
    // A colour the member chose in the panel this editor opened.
    void colorChangeNotification(const QString &title, const QColor &color);

    QLineEdit *fieldWithTag(int tag) const { return m_fields.value(tag); }
    QCheckBox *switchWithKey(const QString &key) const { return m_switches.value(key); }
    QPushButton *colorButtonWithTitle(const QString &title) const { return m_colorButtons.value(title); }

private:
    explicit QZTechIndexEditorView(const qz::TechEditorSpec &spec, QWidget *parent);

    void setup();
    QWidget *buildContent();
    void fieldTextEdited(int tag, const QString &text);
    void fieldEditingFinished(int tag);
    void colorBtnClick(const qz::TechLineSpec &line);
    static void paintColorButton(QPushButton *button, const QColor &color);

    qz::TechEditorLogic m_logic;
    std::function<void()> m_resetBlock;
    QHash<int, QLineEdit *> m_fields;
    QHash<QString, QCheckBox *> m_switches;
    QHash<QString, QPushButton *> m_colorButtons;
};

#pragma once

#include "charts/settings/QZTechFieldEngine.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace qz {

// One period field of an editor: its tag, the model property it edits (the
// property's archive key) and its rule.
struct TechFieldSpec
{
    int tag = 0;
    QString outlet;
    QString key;
    QString label;
    TechFieldRule rule;
};

// One line switch, with its colour button when the line has an editable colour.
struct TechLineSpec
{
    QString outlet;
    QString key;         // the switch flag
    QString label;
    QString colorTitle;  // the colour panel's title; empty: no colour button
    QString colorKey;
};

// Everything that tells one indicator editor from another.
struct TechEditorSpec
{
    enum Layout { Scrolling, Rule };

    QString name;        // the model key and indexName
    qint64 techEnum = -1;
    QString className;   // the editor's object name
    Layout layout = Rule;
    QSize contentSize;   // scrolling layout only
    QList<TechFieldSpec> fields;
    QList<TechLineSpec> lines;

    const TechFieldSpec *fieldWithTag(int tag) const;
    // The line whose colour carries the title, or null.
    const TechLineSpec *lineWithColorTitle(const QString &title) const;
};

class TechEditorTables
{
public:
    // The 17 names in the settings window's row order.
    static const QStringList &techNameArr();
    // The editor of a name, or null.
    static const TechEditorSpec *specForName(const QString &name);
    // The row of a name; -1 when it is none of the 17.
    static int rowForName(const QString &name);

    // A stored model in its archive form (property key -> value), and back.
    // An empty map for a value that is not the name's model.
    static QVariantMap coderFromModel(const QString &name, const QVariant &model);
    static QVariant modelFromCoder(const QString &name, const QVariantMap &coder);
    // The coder without the line colours: what the indicator's values depend on.
    // Empty for a name without an editor.
    static QVariantMap calculationInputs(const QString &name, const QVariant &model);

    // A colour in the archive form the models use, and back.
    static QVariant colorToCoder(const QColor &color);
    static QColor colorFromCoder(const QVariant &value);
};

} // namespace qz

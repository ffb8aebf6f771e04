#pragma once

#include "charts/settings/QZTechEditorTables.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

namespace qz {

// The working copy of one indicator editor and what its fields, switches and
// colour buttons do to it. It keeps no copy that outlives a change made
// elsewhere: refreshFromStore() takes the stored model whenever it differs.
// Every accepted change is stored in the preference manager's dictionary and
// announced with "KQZNotificationChangeTechPerfer" and the indicator's enum.
class TechEditorLogic
{
public:
    explicit TechEditorLogic(const TechEditorSpec &spec);

    const TechEditorSpec &spec() const { return *m_spec; }

    // The working copy from the stored model (the defaults when none is stored).
    void load();
    // Takes the stored model when it is not the working copy; true when it did.
    bool refreshFromStore();

    TechFieldOutcome textDidChange(int tag, const QString &text);
    TechFieldOutcome textDidEndEditing(int tag, const QString &text);
    void switchClicked(const QString &flagKey, bool on);
    // A colour from the colour panel for the line of this title; false (and
    // nothing stored) when the title is none of this editor's.
    bool colorChanged(const QString &title, const QColor &color);

    qint64 value(const QString &key) const;
    bool flag(const QString &key) const;
    QColor color(const QString &key) const;
    QColor colorForTitle(const QString &title) const;
    const QVariantMap &saveModel() const { return m_saveModel; }

    void saveTechIndexInfo();

private:
    QVariantMap storedCoder() const;
    TechFieldOutcome apply(TechFieldOutcome outcome, const TechFieldSpec *field);
    TechFieldOutcome edit(int tag, const QString &text,
                          TechFieldOutcome (*rule)(const TechFieldRule &, const QString &));

    const TechEditorSpec *m_spec;
    QVariantMap m_saveModel;
};

} // namespace qz

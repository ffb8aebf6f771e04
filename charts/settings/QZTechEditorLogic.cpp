/*
 * Holds an indicator's settings as a keyed map while they are edited. Field, switch and colour
 * changes update the map, then saveTechIndexInfo() turns it into a model, stores it and posts a
 * notification. refreshFromStore() picks up changes made elsewhere and ignores the editor's own.
 * load() fills the map first, since each save writes all of it.
 */
#include "charts/settings/QZTechEditorLogic.h"

#include "common/QZPreferenceManager.h"
#include "platform/QZNotificationCenter.h"

namespace qz {

namespace {
const QString kTechEditorChangeTechPerfer = QStringLiteral("KQZNotificationChangeTechPerfer");
}

// Only the address is kept, so the spec must outlive this object.
TechEditorLogic::TechEditorLogic(const TechEditorSpec &spec) : m_spec(&spec) {}

QVariantMap TechEditorLogic::storedCoder() const
{
    const QVariant stored = QZPreferenceManager::sharePreferManager()->getTechPerferenceInfoByModelKey(m_spec->name);
    QVariantMap coder = TechEditorTables::coderFromModel(m_spec->name, stored);
    // An empty map means nothing usable was stored, so the default settings stand in.
    if (coder.isEmpty()) {
        coder = TechEditorTables::coderFromModel(m_spec->name,
                                                 QZPreferenceManager::configDefaultTechInfo().value(m_spec->name));
    }
    return coder;
}

void TechEditorLogic::load()
{
    m_saveModel = storedCoder();
}

bool TechEditorLogic::refreshFromStore()
{
    QVariantMap stored = storedCoder();
    // Equal maps mean there is nothing new, often just the echo of this editor's own save; false
    // tells the caller that no reload is needed.
    if (stored == m_saveModel)
        return false;
    m_saveModel = std::move(stored);
    return true;
}

TechFieldOutcome TechEditorLogic::apply(TechFieldOutcome outcome, const TechFieldSpec *field)
{
    // Value and save are independent: an outcome may store a value without saving, save without a
    // new value, or do neither.
    if (field && outcome.value)
        m_saveModel.insert(field->key, QVariant::fromValue<qlonglong>(*outcome.value));
    if (outcome.save)
        saveTechIndexInfo();
    return outcome;
}

// Shared path for both text events; they differ only in the rule passed in, which judges the text
// for the field found by its tag.
TechFieldOutcome TechEditorLogic::edit(int tag, const QString &text,
                                       TechFieldOutcome (*rule)(const TechFieldRule &, const QString &))
{
    const TechFieldSpec *field = m_spec->fieldWithTag(tag);
    if (!field) {
        // A field without a row changes nothing but is announced all the same.
        TechFieldOutcome none;
        none.save = true;
        return apply(none, nullptr);
    }
    return apply(rule(field->rule, text), field);
}

TechFieldOutcome TechEditorLogic::textDidChange(int tag, const QString &text)
{
    return edit(tag, text, &TechFieldEngine::textDidChange);
}

TechFieldOutcome TechEditorLogic::textDidEndEditing(int tag, const QString &text)
{
    return edit(tag, text, &TechFieldEngine::textDidEndEditing);
}

void TechEditorLogic::switchClicked(const QString &flagKey, bool on)
{
    // Stored as a 64-bit integer like the number fields: on gives 1, off gives 0.
    m_saveModel.insert(flagKey, QVariant::fromValue<qlonglong>(on ? 1 : 0));
    saveTechIndexInfo();
}

bool TechEditorLogic::colorChanged(const QString &title, const QColor &color)
{
    const TechLineSpec *line = m_spec->lineWithColorTitle(title);
    // An unknown title or an invalid colour leaves the map untouched, and nothing is saved or
    // posted.
    if (!line || !color.isValid())
        return false;
    m_saveModel.insert(line->colorKey, TechEditorTables::colorToCoder(color));
    saveTechIndexInfo();
    return true;
}

qint64 TechEditorLogic::value(const QString &key) const
{
    // A missing key, or text that is not a number, reads as 0.
    return m_saveModel.value(key).toLongLong();
}

bool TechEditorLogic::flag(const QString &key) const
{
    return m_saveModel.value(key).toLongLong() != 0;
}

QColor TechEditorLogic::color(const QString &key) const
{
    return TechEditorTables::colorFromCoder(m_saveModel.value(key));
}

QColor TechEditorLogic::colorForTitle(const QString &title) const
{
    const TechLineSpec *line = m_spec->lineWithColorTitle(title);
    // The invalid QColor tells the caller that no line has this title.
    return line ? color(line->colorKey) : QColor();
}

void TechEditorLogic::saveTechIndexInfo()
{
    const QVariant model = TechEditorTables::modelFromCoder(m_spec->name, m_saveModel);
    // Kept in the stored model's own form, so it compares equal to what the
    // store answers and no echo of this post reloads the fields being typed in.
    m_saveModel = TechEditorTables::coderFromModel(m_spec->name, model);
    // Stored before the post, so a listener that reads the store in response finds the new model.
    QZPreferenceManager::sharePreferManager()->setTechInfoDictObject(model, m_spec->name);
    QZNotificationCenter::defaultCenter()->post(
        kTechEditorChangeTechPerfer, QVariant::fromValue<qint64>(QZPreferenceManager::getTechIndexEnumFromTechIndexName(m_spec->name)));
}

} // namespace qz

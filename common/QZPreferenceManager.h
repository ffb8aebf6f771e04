#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The user's preferences, one dictionary per signed-in account, kept in the
// user defaults under "QZPreferenceAccountDict". Values keep their types
// (strings, numbers, bools, bytes, lists and maps of these); objects are
// archived into bytes by their callers. Before anyone signs in there is no
// account: reads give nothing and writes are dropped.
//
// The shared instance also holds the indicator parameters (indicator name ->
// model such as QZTechIndexMAModel, held in a QVariant), loaded from the
// signed-in account's "QZTechIndexSetting" on first use. Main thread only.
class QZPreferenceManager
{
public:
    static QZPreferenceManager *sharePreferManager();

    // Posted on the default centre after a value is stored, its key under
    // "key": a page showing a preference follows a change made elsewhere.
    static constexpr const char *kDidChangeNotification = "QZPreferenceDidChangeNotification";

    // Stores into the current account; an invalid value removes the key.
    static void setPreferenceValue(const QVariant &value, const QString &key);
    // The account's value, else the built-in default, else invalid.
    static QVariant getPreferenceValueByKey(const QString &key);
    static void removePreferenceValueByKey(const QString &key);
    // Raw value in a named account; no default, no sign-in needed.
    static QVariant getPreferenceValueByAccount(const QString &account, const QString &key);
    // The signed-in member's account key, or a null string.
    static QString findCurrentAccountKey();

    // Registers the built-in defaults in the user defaults' registration domain.
    static void registerDefaultsPreferenceList();
    // The 36 built-in defaults, built afresh: some follow the signed-in member.
    static QVariantMap defaulePreferenceList();
    // New default indicator models, name -> model.
    static QVariantMap configDefaultTechInfo();
    static qint64 getTechIndexEnumFromTechIndexName(const QString &name);

    // The model held under the name, e.g. .value<QZTechIndexMAModel>(); invalid
    // for an unknown name. Models are values: edit one, then put it back.
    QVariant getTechPerferenceInfoByModelKey(const QString &name);
    // Replaces a model in memory, once the dictionary has been loaded.
    void setTechInfoDictObject(const QVariant &model, const QString &name);
    // Stores the in-memory dictionary for the signed-in account.
    void saveTechPreferInfo();

    // Empty until loaded.
    QVariantMap dictTechInfo() const { return m_dictTechInfo; }
    // Taken as the signed-in account's dictionary.
    void setDictTechInfo(const QVariantMap &dictTechInfo);

private:
    QZPreferenceManager() = default;

    // Drops a dictionary that was loaded for another account than the one
    // signed in now, so it is neither shown to nor saved under that account.
    void forgetOtherAccountsTechInfo();
    void loadTechInfo();

    QVariantMap m_dictTechInfo;
    QString m_techInfoAccount;
};

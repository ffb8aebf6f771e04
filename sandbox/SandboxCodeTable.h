#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class SandboxBroker;
class SandboxHttpServer;
class SandboxMarket;

// The security code table the sandbox publishes: one row per security of
// its universe (plus generated rows when asked), served at the address its
// configuration names, under a version that each code change raises. The
// same changes answer the client's change query (request 10028).
class SandboxCodeTable : public QObject
{
    Q_OBJECT

public:
    // The two document forms: {"total","data":[[...]]} and [{...}].
    enum class Form { Object, List };
    // What the download answers instead of the document.
    enum class Fault {
        None,
        HttpError, // HTTP 500
        Truncated, // the first half of the document, with a length that fits it
    };
    enum Operation { Add = 1, Update = 2, Delete = 3 };

    struct Row
    {
        QString code;
        QString dataType;
        QString cnName;
        QString enName;
        QString ftName;
        QString cnSpell;
        QString cnSpellAbbr;
        QString secName;
        QString name;
        QString exchangeType;
    };

    // The table of the broker (made on first call), serving on the broker's
    // current HTTP server. Called again after each start.
    static SandboxCodeTable *install(SandboxBroker *broker);
    // The installed table, or null.
    static SandboxCodeTable *of(const SandboxBroker *broker);

    explicit SandboxCodeTable(const SandboxMarket &market, QObject *parent = nullptr);
    ~SandboxCodeTable() override;

    // Adds the download route to server and announces the version in its
    // configuration.
    void attach(SandboxHttpServer *server);

    QString version() const { return QString::number(m_version); }
    // Replaces the version the configuration announces, without a change.
    void setVersion(qint64 version);

    Form form() const { return m_form; }
    void setForm(Form form) { m_form = form; }
    Fault fault() const { return m_fault; }
    void setFault(Fault fault) { m_fault = fault; }
    // Generated rows served after the universe's (0: none).
    int generatedRowCount() const { return m_generatedRowCount; }
    void setGeneratedRowCount(int count);

    // The rows served now: the universe with every change applied, then the
    // generated rows.
    QList<Row> rows() const;
    QByteArray document() const { return document(rows(), m_form); }

    // Applies one change, raises the version and returns the new one.
    QString addChange(Operation operation, const Row &row);
    // The change text for a client at clientVersion: a JSON array of
    // [operation, dataType, code, cnName, enName, cnSpell, cnSpellAbbr,
    // ftName] rows made after it (all of them for a version it cannot read).
    QByteArray changesSince(const QString &clientVersion) const;

    // Helpers for tests and benchmarks.
    static QByteArray document(const QList<Row> &rows, Form form);
    static QList<Row> universeRows(const SandboxMarket &market);
    // count rows of Hong Kong, US and A-share codes with Chinese names and
    // their spellings, the same for the same count; none share a code with
    // the universe.
    static QList<Row> generatedRows(int count);

private:
    struct Change
    {
        qint64 version = 0;
        Operation operation = Add;
        Row row;
    };

    void announceVersion();
    static void apply(Operation operation, const Row &row, QList<Row> &rows);

    QList<Row> m_universe;
    QList<Row> m_current;
    QList<Row> m_generated;
    QList<Change> m_changes;
    qint64 m_version;
    Form m_form = Form::Object;
    Fault m_fault = Fault::None;
    int m_generatedRowCount = 0;
    QPointer<SandboxHttpServer> m_server;
};

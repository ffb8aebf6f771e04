/*
 * Gives the condition-order tests a form logic that runs without windows or disk storage. The
 * service callbacks write what they are asked into the harness's fields and answer at once, inside
 * the call, so a test can check the outcome right after submitting. They hold a pointer to the
 * harness, which must therefore stay in place and outlive the logic.
 */
#pragma once

#include "trade/condorders/QZCondOrderCalendar.h"
#include "trade/condorders/QZCondOrderFormLogic.h"

#include "BasicReferenceDataMessages.pb.h"

#include <QMap>
#include <QStringList>

#include <memory>

// A stored calendar in memory, and a form logic whose alerts are recorded
// and answered as the test says.
struct QZCondOrderFormHarness
{
    // Keyed like the real store; a test can fill it beforehand to give the form a calendar.
    QMap<QString, QString> stored;
    QStringList tips;
    QStringList warnings;
    int confirmations = 0;
    int hoursAlerts = 0;
    bool answerWarnings = true;
    bool answerConfirmation = true;
    bool confirmationOff = false;
    // Milliseconds since the epoch, read afresh at each call, so changing it also moves the time
    // of an existing form.
    qint64 now = 0;
    std::unique_ptr<QZCondOrderFormLogic> logic;
    QList<StockCondOrderSetRequest> sent;

    QZCondOrderCalendar::Store store()
    {
        QZCondOrderCalendar::Store s;
        // A missing key reads as an empty string.
        s.read = [this](const QString &key) { return stored.value(key); };
        s.write = [this](const QString &key, const QString &json) { stored.insert(key, json); };
        return s;
    }

    QZCondOrderFormLogic::Services services()
    {
        QZCondOrderFormLogic::Services s;
        s.now = [this] { return now; };
        s.confirmationOff = [this] { return confirmationOff; };
        s.store = store();
        s.showTip = [this](const QString &text, std::function<void()> dismissed) {
            // Recorded before the callback runs, so the tip is already there for whatever follows
            // its dismissal.
            tips << text;
            dismissed();
        };
        s.showWarning = [this](const QString &text, std::function<void(bool)> answered) {
            warnings << text;
            answered(answerWarnings);
        };
        // The contents of the confirmation are not kept, just the number of times it was asked.
        s.showConfirmation = [this](const QZCondOrderFormLogic::Confirmation &, std::function<void(bool)> answered) {
            ++confirmations;
            answered(answerConfirmation);
        };
        s.showTradingHoursAlert = [this](std::function<void()> dismissed) {
            ++hoursAlerts;
            dismissed();
        };
        return s;
    }

    QZCondOrderFormLogic &make(qint64 market)
    {
        // No connection is set here; a test that needs a server adds sockets to services() and
        // builds the logic itself.
        logic = std::make_unique<QZCondOrderFormLogic>(market, services());
        QObject::connect(logic.get(), &QZCondOrderFormLogic::orderSent,
                         [this](const StockCondOrderSetRequest &request) { sent << request; });
        return *logic;
    }

    // The server's answer of dates and flags.
    static HqPublicQueryTradeDateListResponse dates(const QStringList &entries, const QStringList &flags)
    {
        HqPublicQueryTradeDateListResponse answer;
        for (const QString &entry : entries)
            answer.add_data(entry.toStdString());
        for (const QString &flag : flags)
            answer.add_bool_(flag.toStdString());
        return answer;
    }
};

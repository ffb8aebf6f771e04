#pragma once

#include "screener/warrants/QZWarrantFilter.h"
#include "screener/warrants/QZWarrantFormRules.h"
#include "uikit/ScreenLifetime.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QZScheduledTimer;

// What the warrant screener's form does with the member's input, without
// its widgets: the type toggles and the rows they switch off, the range
// fields with their input rule and the typing pause, the three menus, the
// issuer caption, focus looks and reset. It runs the filter through its
// hook; the typing pause is a timer of the platform scheduler held by the
// form's lifetime. Main thread only.
class QZWarrantFormLogic : public QObject
{
    Q_OBJECT

public:
    enum Box { IssuerBox, ExpireBox, ListingDateBox, StatusBox, BoxCount };

    explicit QZWarrantFormLogic(QObject *parent = nullptr);

    qz::ScreenLifetime &lifetime() { return m_lifetime; }
    qz::QZWarrantFormState &state() { return m_state; }
    const qz::QZWarrantFormState &state() const { return m_state; }

    // ---- Hooks ----------------------------------------------------------------
    // The filter query and the type ratios of the form's conditions.
    std::function<void()> requestWarrantData;
    std::function<void()> requestWarrantTypeRate;
    // The looks or texts changed: the widget draws them again.
    std::function<void()> changed;

    // ---- Toggles and rows -------------------------------------------------------
    // 0 call, 1 put, 2 bull, 3 bear.
    bool typeOn(int type) const;
    void warrantTypeBtnClick(int type, bool on);
    bool rowEnabled(int row) const { return !qz::QZWarrantFilter::rowDisabled(m_state, row); }

    // ---- Range fields (0..25: row * 2, +1 for the to field) ---------------------
    static int rowOfField(int field) { return field / 2; }
    QString fieldText(int field) const;
    // An edit of the member: false, changing nothing, when the rule refuses
    // the text; else the text is kept and the typing pause starts again.
    bool textEdited(int field, const QString &text);
    // The pause is over: the filter leaves.
    void editingDidEndAndRequest();
    bool isTypingPauseRunning() const;
    // Focus moved to a range field (field >= 0) or to another field (-1).
    void fieldDidBecomeFirstResponder(int field);
    int tmpTxtField() const { return m_tmpField; }
    qz::QZWarrantFormRules::FieldLook fieldLook(int field, bool editing) const;

    // ---- Menus and boxes ----------------------------------------------------------
    qint64 expireIndex() const { return m_state.expireIndex; }
    qint64 listingDateIndex() const { return m_state.listingDateIndex; }
    qint64 statusIndex() const { return m_statusIndex; }
    // The member's choice: applied, then the filter.
    void expireMenuClick(qint64 tag);
    void listingDateMenuClick(qint64 tag);
    void statusMenuClick(qint64 tag);
    // Applied without a query (plan loading uses them too).
    void respondExpireMenuAction(qint64 tag);
    void respondListingDateMenuAction(qint64 tag);
    QString boxCaption(int box) const;
    bool boxNarrowed(int box) const;
    void setBoxOpen(int box, bool open);
    bool boxOpen(int box) const;
    qz::QZWarrantFormRules::BoxLook boxLook(int box) const;

    // ---- Issuers ---------------------------------------------------------------------
    // "全部" first and the issuers' short names; empty without an issuer list.
    QStringList publisherDataArrM;
    // The picker's click as its caption ("全部" or names joined by ","): shown,
    // then the filter.
    void handlePublisherCaption(const QString &caption);
    // A plan's caption: shown, no query.
    void setPublisherCaption(const QString &caption);
    // The form's belief that the issuer pop-up shows (closed by a second
    // click on its box and by a click elsewhere in the form).
    bool isPublisherWindowOpen = false;

    // ---- Reset -------------------------------------------------------------------------
    // Every type on, issuers and menus "全部", every field empty; the
    // underlying, the ratios and the filter are the hooks' (the form runs
    // them around this).
    void reset();
    // After a plan filled the state: the rows and looks follow it.
    void stateReplaced();

private:
    void notify();

    qz::QZWarrantFormState m_state;
    qint64 m_statusIndex = 0;
    int m_tmpField = -1;
    bool m_tmpHighlighted = false;
    bool m_boxOpen[BoxCount] = {};
    std::shared_ptr<QZScheduledTimer> m_inputTimer;
    qz::ScreenLifetime m_lifetime{this};
};

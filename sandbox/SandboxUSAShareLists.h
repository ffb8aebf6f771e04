#pragma once

#include "sandbox/SandboxSecurity.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class HqDetailBySecurityCodesResponse;
class PBRequest;
class PBResponse;
class SandboxBroker;
class SandboxMarket;

// The generated US and A-share markets behind the stock and section lists,
// fixed by their own seed like the Hong Kong universe:
// - US: about 1,300 NYSE, 300 AMEX and 1,600 Nasdaq stocks ("20000"), some
//   150 of them US-listed Chinese companies, 300 ETFs with a category, a
//   sub-category and for the regional ones a region; a few delayed quotes
//   and some stocks under one dollar (four decimals);
// - A-shares: Shanghai main board, Shenzhen main board, SME and ChiNext
//   stocks ("30000") around the hand-written and the paired A shares;
// - the industry ("20006", "30006") and concept ("20007", "30007") blocks of
//   both markets, quoted as indexes that follow their constituents.
// And the lists the quote server answers from them: the all-US list (10024
// with listType "2"), NYSE, AMEX and Nasdaq (56), the Chinese companies (55),
// ETFs (44) and the A-share boards (10045), each sorted and paged.
class SandboxUSAShareLists : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUsMarketRequest = 56;
    static constexpr int kChinaConceptRequest = 55;
    static constexpr int kUsEtfRequest = 44;
    static constexpr int kAShareListRequest = 10045;

    static constexpr int kNyseCount = 1300;
    static constexpr int kAmexCount = 300;
    static constexpr int kNasdaqCount = 1600;
    static constexpr int kChinaConceptCount = 150;
    static constexpr int kEtfCount = 300;
    static constexpr int kShanghaiCount = 1500;
    static constexpr int kShenzhenCount = 500;
    static constexpr int kSmeCount = 900;
    static constexpr int kChiNextCount = 800;

    struct Block
    {
        QString dataType;
        QString securityCode;
        QString industryName;
        QString cnSpellAbbr;
    };

    // The generated securities in universe order: US stocks, ETFs, A-shares,
    // then the blocks.
    static const QList<SandboxSecurity> &generated();
    // Gives the hand-written ETF its category, so the ETF list includes it.
    static void classifyBuiltIn(QList<SandboxSecurity> &securities);
    // Every block of both markets, each type in pinyin order.
    static const QList<Block> &blocks();
    static QList<Block> blocksOfType(const QString &dataType);
    // Constituents of a US index ("DJI", "GSPC", "IXIC") or of a block of
    // either market; empty for any other code.
    static QStringList constituents(const QString &code);
    // The US indexes of the all-index list, and the name that list gives one.
    static QStringList usIndexCodes();
    static QString usIndexListName(const QString &code, const QString &name);

    // The members of each list, in universe order.
    enum class UsList { All, Nyse, Amex, Nasdaq, ChinaConcept };
    static QList<const SandboxSecurity *> usMembers(const SandboxMarket &market, UsList list);
    // ETFs of a category ("1"), of a sub-category or region ("2"), or all
    // ("" or "0" as type).
    static QList<const SandboxSecurity *> etfMembers(const SandboxMarket &market, const QString &code,
                                                     const QString &type);
    // The A-share list of a listType: "6" all, "7" Shanghai main board, "8"
    // Shenzhen main board, "10" SME, "9" ChiNext; nullopt for another one.
    static std::optional<QList<const SandboxSecurity *>> aShareMembers(const SandboxMarket &market,
                                                                       const QString &listType);
    // The board of an A-share stock by its code: "sh", "sz", "sme", "chinext".
    static QString aShareBoard(const QString &securityCode);

    static SandboxUSAShareLists *install(SandboxBroker *broker);

private:
    explicit SandboxUSAShareLists(SandboxBroker *broker);
    void installHandlers();
    void answerUsMarket(const PBRequest &request, PBResponse *response) const;
    void answerChinaConcept(const PBRequest &request, PBResponse *response) const;
    void answerEtf(const PBRequest &request, PBResponse *response) const;
    void answerAShares(const PBRequest &request, PBResponse *response) const;

    QPointer<SandboxBroker> m_broker;
};

#pragma once

// One US or A-share market page widget over the sandbox's market, its
// drop-downs' block lists given by the test.

#include "tests/market/lists/QZStockListGridTestFixture.h"

#include "market/lists/QZSectionListGridVC.h"
#include "market/lists/QZStockListGridVC.h"
#include "session/config/QZClientConfig.h"

#include <QSize>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

template <class Page>
class QZListPageVCTestFixture : public QZStockListGridTestFixture
{
protected:
    // count blocks of one data type: code prefix, number of `digits` digits and
    // suffix; name prefix and number; `perLetter` blocks to each initial.
    static QVariantList listPageBlocks(int count, const char *dataType, const QString &codePrefix, int digits,
                                       const QString &codeSuffix, const QString &namePrefix, int perLetter)
    {
        QVariantList blocks;
        for (int i = 0; i < count; ++i)
            blocks.append(QVariantMap{
                {"securityCode", QString(codePrefix + QStringLiteral("%1").arg(i + 1, digits, 10, QChar('0')) + codeSuffix)},
                {"industryName", QString(namePrefix + QString::number(i + 1))},
                {"dataType", dataType},
                {"cnSpellAbbr", QString(QChar('A' + i / perLetter))}});
        return blocks;
    }

    // The remote configuration's block lists and the page's size.
    virtual QVariantMap boardLists() const = 0;
    virtual QSize pageSize() const = 0;

    void SetUp() override
    {
        QZStockListGridTestFixture::SetUp();
        QZClientConfig::shareClientConfig()->setMarketBoardDic(boardLists());
        makePage();
    }
    void TearDown() override
    {
        page.reset();
        QZClientConfig::shareClientConfig()->setMarketBoardDic({});
        QZStockListGridTestFixture::TearDown();
    }
    void makePage()
    {
        page = std::make_unique<Page>();
        page->stockView()->gridLogic()->setSockets(quotes.manager());
        page->sectionView()->sectionLogic()->setSockets(quotes.manager());
        page->resize(pageSize());
        page->show();
        page->pageDidAppear();
    }
    bool settlePage()
    {
        QZBaseMarketListLogic *stock = page->stockView()->gridLogic();
        QZBaseMarketListLogic *section = page->sectionView()->sectionLogic();
        return qz::test::SandboxQuoteSession::waitFor([stock, section] {
            return qz::Request::pendingCount(stock->lifetime().owner()) == 0
                   && qz::Request::pendingCount(section->lifetime().owner()) == 0;
        });
    }

    std::unique_ptr<Page> page;
};

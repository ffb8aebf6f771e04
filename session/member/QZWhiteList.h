#pragma once

// The member's feature white list. The A-share and stock-picker getters
// answer through the remote configuration's switches (0 off, 1 on, 2 ask the
// stored flag); the A-share one also needs the member's A-share right.
class QZWhiteList
{
public:
    QZWhiteList() = default;

    bool supportAStock() const;
    void setSupportAStock(bool value) { m_supportAStock = value; }
    bool supportStockpicker() const;
    void setSupportStockpicker(bool value) { m_supportStockpicker = value; }
    bool supportCommunity() const { return m_supportCommunity; }
    void setSupportCommunity(bool value) { m_supportCommunity = value; }
    bool supportStockCondOrder() const { return m_supportStockCondOrder; }
    void setSupportStockCondOrder(bool value) { m_supportStockCondOrder = value; }

    // The stored flags, as the last answer set them.
    bool storedSupportAStock() const { return m_supportAStock; }
    bool storedSupportStockpicker() const { return m_supportStockpicker; }

private:
    bool m_supportAStock = false;
    bool m_supportStockpicker = false;
    bool m_supportCommunity = false;
    bool m_supportStockCondOrder = false;
};

#pragma once

#include <QByteArray>
#include <QString>

class QZSocketTransport;

// What a connection tells its owner. Every callback runs on the main thread.
class QZSocketTransportDelegate
{
public:
    virtual ~QZSocketTransportDelegate() = default;

    virtual void socketDidConnectToHost(QZSocketTransport * /*sock*/, const QString & /*host*/,
                                        quint16 /*port*/)
    {
    }
    // Once per connection or attempt that ends, also when an attempt fails or
    // times out. error is empty for a cut the owner asked for.
    virtual void socketDidDisconnect(QZSocketTransport * /*sock*/, const QString & /*error*/) {}
    virtual void socketDidReadData(QZSocketTransport * /*sock*/, const QByteArray & /*data*/,
                                   long /*tag*/)
    {
    }
};

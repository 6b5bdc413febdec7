#include "ui/bildschirmleser.h"

#include <QDBusServer>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// What the desktop's accessibility bus launcher says of itself.
class Status : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool ScreenReaderEnabled READ bildschirmleser)

public:
    explicit Status(bool an) : m_an(an) {}
    bool bildschirmleser() const { return m_an; }

private:
    bool m_an;
};

// A real D-Bus peer in a thread of its own, which answers as the launcher does, or
// knows no such object: the call waits for it as it waits for the session bus.
class Gegenstelle : public QThread
{
public:
    Gegenstelle(bool mitStatus, bool an) : m_mitStatus(mitStatus), m_an(an) {}
    QString adresse;
    QSemaphore bereit;

protected:
    void run() override
    {
        QDBusServer server;
        Status status(m_an);
        QObject::connect(&server, &QDBusServer::newConnection, &server,
                         [&](const QDBusConnection &verbindung) {
                             QDBusConnection v(verbindung);
                             if (m_mitStatus)
                                 v.registerObject(u"/org/a11y/bus"_s, &status,
                                                  QDBusConnection::ExportAllProperties);
                         });
        adresse = server.address();
        bereit.release();
        exec();
    }

private:
    bool m_mitStatus;
    bool m_an;
};

} // namespace

class TestBildschirmleser : public QObject
{
    Q_OBJECT

private slots:
    void laeuft_data()
    {
        QTest::addColumn<bool>("mitStatus");
        QTest::addColumn<bool>("an");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("Bildschirmleser an") << true << true << true;
        QTest::newRow("Bildschirmleser aus") << true << false << false;
        QTest::newRow("kein Starter") << false << false << false;
    }
    void laeuft()
    {
        QFETCH(bool, mitStatus);
        QFETCH(bool, an);
        QFETCH(bool, erwartet);
        Gegenstelle gegenstelle(mitStatus, an);
        gegenstelle.start();
        gegenstelle.bereit.acquire();
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        {
            QDBusConnection verbindung = QDBusConnection::connectToPeer(gegenstelle.adresse, name);
            QTRY_VERIFY(verbindung.isConnected());
            QCOMPARE(Bildschirmleser::Laeuft(verbindung), erwartet);
        }
        QDBusConnection::disconnectFromPeer(name);
        gegenstelle.quit();
        gegenstelle.wait();
    }

    // Without a bus at all: no screen reader.
    void ohneBus() { QCOMPARE(Bildschirmleser::Laeuft(QDBusConnection(u"keine"_s)), false); }
};

QTEST_GUILESS_MAIN(TestBildschirmleser)
#include "tst_bildschirmleser.moc"

/*
 * Tests SingleInstance, where the first copy of the program listens on a Unix socket in a given
 * folder and later copies ask it to come forward. The first copy must call tryBecomePrimary before
 * others can reach it. Later copies call signalPrimary, and the first copy emits
 * activationRequested, which the fixture counts. RawCaller opens a bare socket connection to send
 * chosen bytes. This shows how the first copy reads the "activate" word and the token line: split
 * across several writes, sent without a line end, or buried in noise. Other tests cover leftovers
 * from a killed copy, silent callers, and no first copy at all.
 */
#include "platform/gui/SingleInstance.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace varoziz;
using test::waitFor;

namespace {

// The socket path is this name plus ".socket", inside the temporary folder.
const QString Name = QStringLiteral("DadoderAvuve");

sockaddr_un addressOf(const QString& path) {
    // The address is zero-initialised, so the bytes after the copied path stay NUL.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return address;
}

// A connection of our own to the first copy, to say whatever a test wants.
class RawCaller {
public:
    explicit RawCaller(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_un address = addressOf(path);
        // The result of connect is kept for connected(), and the destructor closes the descriptor.
        m_connected =
            ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawCaller() { ::close(m_fd); }
    RawCaller(const RawCaller&) = delete;
    RawCaller& operator=(const RawCaller&) = delete;
    bool connected() const { return m_connected; }
    bool send(const QByteArray& bytes) const {
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE. The call
        // counts as success only if every byte goes in one send.
        return ::send(m_fd, bytes.constData(), static_cast<std::size_t>(bytes.size()),
                      MSG_NOSIGNAL) == bytes.size();
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return dir.filePath(Name + QStringLiteral(".socket")); }
    // Activation requests the first copy has seen.
    void watch(SingleInstance& primary) {
        // Each emitted request adds one, whatever token it carries.
        QObject::connect(&primary, &SingleInstance::activationRequested, [this] { ++activations; });
    }
    QTemporaryDir dir;
    int activations = 0;
};

} // namespace

TEST_F(SingleInstanceTest, LaterCopyAsksTheFirstToComeForwardEveryTime) {
    SingleInstance first(dir.path(), Name);
    ASSERT_TRUE(first.tryBecomePrimary());
    ASSERT_TRUE(first.isListening());
    watch(first);
    // Only this user may talk to the first copy.
    EXPECT_EQ(QFileInfo(socketPath()).permissions() & 0x0077, 0);

    // Each later copy is destroyed at the end of its round. The second round expects a total of 2,
    // which shows the first copy still answers after the earlier caller ended.
    for (int expected = 1; expected <= 2; ++expected) {
        SingleInstance later(dir.path(), Name);
        EXPECT_FALSE(later.tryBecomePrimary());
        EXPECT_FALSE(later.isListening());
        EXPECT_TRUE(later.signalPrimary());
        EXPECT_TRUE(waitFor([&] { return activations == expected; }));
    }
    // A later copy that ends leaves the first copy's socket alone.
    EXPECT_TRUE(QFile::exists(socketPath()));
}

TEST_F(SingleInstanceTest, LeftoversOfAKilledCopyDoNotStopTheNextFromListening) {
    struct Case {
        const char* what;
        void (*leave)(const QString& path);
    };
    const Case cases[] = {
        {"a socket nobody listens on any more",
         [](const QString& path) {
             // The socket is bound and listened on, then closed without unlinking, so the path
             // remains with nobody behind it.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const sockaddr_un address = addressOf(path);
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::listen(fd, 1);
             ::close(fd);
         }},
        {"a plain file",
         [](const QString& path) {
             QFile file(path);
             // An ordinary file sitting at the socket's path.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("left over");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave(socketPath());
        ASSERT_TRUE(QFile::exists(socketPath()));
        {
            SingleInstance first(dir.path(), Name);
            ASSERT_TRUE(first.tryBecomePrimary());
            EXPECT_TRUE(first.isListening());
            // The count is reset and a new connection made, because each case creates its own
            // first copy.
            activations = 0;
            watch(first);
            SingleInstance later(dir.path(), Name);
            EXPECT_TRUE(later.signalPrimary());
            EXPECT_TRUE(waitFor([&] { return activations == 1; }));
        }
        // Checked after the block has destroyed both copies.
        EXPECT_FALSE(QFile::exists(socketPath())) << "the copy that listened removes its socket";
    }
}

TEST_F(SingleInstanceTest, OnlyTheActivationWordBringsTheWindowForward) {
    SingleInstance first(dir.path(), Name);
    ASSERT_TRUE(first.tryBecomePrimary());
    watch(first);

    struct Case {
        const char* what;
        QList<QByteArray> parts;
        int activations;
    };
    // For example, "acti" then "vate\n" count as one request, and the later proper request adds
    // one more, so the expected total is 2. A flood of 4096 x's yields none.
    const Case cases[] = {
        {"the word in two pieces", {"acti", "vate\n"}, 1},
        {"the word without its line end", {"activate"}, 1},
        {"something else", {"hello\n"}, 0},
        {"a flood without the word", {QByteArray(4096, 'x')}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activations = 0;
        {
            RawCaller caller(socketPath());
            ASSERT_TRUE(caller.connected());
            for (const QByteArray& part : c.parts) {
                ASSERT_TRUE(caller.send(part));
                QTest::qWait(20); // lets the first copy read each piece on its own
            }
        }
        // A proper request after it shows the first copy still answers, and that the case's
        // own request (if any) was counted once.
        SingleInstance later(dir.path(), Name);
        ASSERT_TRUE(later.signalPrimary());
        EXPECT_TRUE(waitFor([&] { return activations >= c.activations + 1; }));
        // An exact match after the wait rules out a request being counted twice.
        EXPECT_EQ(activations, c.activations + 1);
    }
}

TEST_F(SingleInstanceTest, SilentCallerDoesNotHoldUpOthers) {
    SingleInstance first(dir.path(), Name);
    ASSERT_TRUE(first.tryBecomePrimary());
    watch(first);
    // Connects and never sends anything.
    RawCaller silent(socketPath());
    ASSERT_TRUE(silent.connected());
    SingleInstance later(dir.path(), Name);
    // A second caller must still be heard while the silent one stays connected.
    ASSERT_TRUE(later.signalPrimary());
    EXPECT_TRUE(waitFor([&] { return activations == 1; }));
}

TEST_F(SingleInstanceTest, NobodyToAskGivesUpWithoutActivatingAnything) {
    SingleInstance alone(dir.path(), Name);
    // With no first copy listening, the call returns false.
    EXPECT_FALSE(alone.signalPrimary(300));
}

TEST_F(SingleInstanceTest, ActivationTokenTravelsWithTheRequest) {
    SingleInstance first(dir.path(), Name);
    ASSERT_TRUE(first.tryBecomePrimary());
    QStringList tokens;
    QObject::connect(&first, &SingleInstance::activationRequested,
                     [&tokens](const QString& token) { tokens.append(token); });

    struct Case {
        const char* what;
        QString token;
        QString received;
    };
    // A token containing a line break is dropped, yet the request still arrives, and the slot
    // receives an empty string.
    const Case cases[] = {
        {"a token", QStringLiteral("kwin-42_ab.c"), QStringLiteral("kwin-42_ab.c")},
        {"a token holding the word", QStringLiteral("xactivatex"), QStringLiteral("xactivatex")},
        {"a long token", QString(900, QLatin1Char('t')), QString(900, QLatin1Char('t'))},
        // One that cannot travel on a line stays behind; the request still goes.
        {"a token with a line break", QStringLiteral("a\nactivate"), QString()},
        {"no token", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tokens.clear();
        SingleInstance later(dir.path(), Name);
        ASSERT_TRUE(later.signalPrimary(c.token));
        EXPECT_TRUE(waitFor([&] { return !tokens.isEmpty(); }));
        // A short extra wait, so a second signal for the same request would show up in the list.
        QTest::qWait(20);
        EXPECT_EQ(tokens, QStringList{c.received});
    }

    // The token line may arrive in pieces; the word inside it is no request.
    tokens.clear();
    {
        RawCaller caller(socketPath());
        ASSERT_TRUE(caller.connected());
        // The pieces join into "token zz-activate-1\n" followed by "activate\n". The token keeps
        // the word inside it, and exactly one request arrives.
        for (const char* part : {"tok", "en zz-activate", "-1\nacti", "vate\n"}) {
            ASSERT_TRUE(caller.send(part));
            QTest::qWait(20);
        }
    }
    EXPECT_TRUE(waitFor([&] { return !tokens.isEmpty(); }));
    EXPECT_EQ(tokens, QStringList{QStringLiteral("zz-activate-1")});
}

#pragma once

// A TCP listener on 127.0.0.1 that plays a misbehaving HTTP (or DICT) server,
// for what a real server won't do. For each connection it reads the request,
// sends the bytes the test set, whatever they are, and then closes the
// connection, resets it, holds it open without another word, or keeps
// sending a piece at intervals, until the server goes (at most a minute, so
// that a fetch that never gives up fails its test rather than hanging it).
// One connection at a time, in a thread of its own.

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class RawServer final
{
public:
    enum class Ending { Close, Reset, Hold, Repeat };

    RawServer()
        : m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
        , m_stop(::eventfd(0, EFD_CLOEXEC))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || m_stop < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~RawServer()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_stop, &one, sizeof one);
        m_thread.join();
        ::close(m_listener);
        ::close(m_stop);
    }

    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    // The value for the DefinitionServiceHost setting.
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    int port() const { return m_port; }

    // How many connections the server has accepted.
    int connections() const { return m_connections; }
    // How many held connections the client closed.
    int hangUps() const { return m_hangUps; }

    // The bytes that end a request (an HTTP request's blank line by default;
    // a DICT client's last command is "QUIT\r\n").
    void setRequestEnd(QByteArray end)
    {
        const std::lock_guard lock(m_mutex);
        m_requestEnd = std::move(end);
    }

    // What the next connections get.
    void setReply(QByteArray bytes, Ending ending)
    {
        const std::lock_guard lock(m_mutex);
        m_reply = std::move(bytes);
        m_ending = ending;
    }

    // What the next connections get: `bytes`, then `piece` once every
    // `interval` for as long as the client listens.
    void setReply(QByteArray bytes, QByteArray piece, std::chrono::milliseconds interval)
    {
        const std::lock_guard lock(m_mutex);
        m_reply = std::move(bytes);
        m_ending = Ending::Repeat;
        m_piece = std::move(piece);
        m_interval = interval;
    }

    // A complete answer with status 200 and the given body.
    static QByteArray ok(const QByteArray &body, const QByteArray &headers = "Content-Type: text/xml\r\n")
    {
        return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Waits for `fd` to be readable; false when the server is stopping or the
    // time is up first.
    bool waitFor(int fd, std::chrono::milliseconds timeout) const
    {
        pollfd fds[] = { { fd, POLLIN, 0 }, { m_stop, POLLIN, 0 } };
        return ::poll(fds, 2, int(timeout.count())) > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & POLLIN);
    }

    // Sleeps for `timeout`; true when the server is stopping.
    bool stopsWithin(std::chrono::milliseconds timeout) const
    {
        pollfd stop{ m_stop, POLLIN, 0 };
        return ::poll(&stop, 1, int(timeout.count())) > 0;
    }

    void serve()
    {
        using namespace std::chrono_literals;
        while (waitFor(m_listener, 24h)) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            ++m_connections;
            QByteArray reply;
            QByteArray piece;
            std::chrono::milliseconds interval;
            Ending ending;
            QByteArray requestEnd;
            {
                const std::lock_guard lock(m_mutex);
                requestEnd = m_requestEnd;
                reply = m_reply;
                ending = m_ending;
                piece = m_piece;
                interval = m_interval;
            }
            readRequest(connection, requestEnd);
            bool listening = sendAll(connection, reply);
            if (ending == Ending::Repeat) {
                const auto end = std::chrono::steady_clock::now() + 60s;
                while (listening && std::chrono::steady_clock::now() < end && !stopsWithin(interval))
                    listening = sendAll(connection, piece);
            } else if (ending == Ending::Hold) {
                // Silent until the server stops or the client hangs up.
                char byte;
                ssize_t count = 1;
                while (count > 0 && waitFor(connection, 60s))
                    count = ::recv(connection, &byte, 1, 0);
                if (count <= 0)
                    ++m_hangUps;
            } else if (ending == Ending::Reset) {
                const linger abortive{ 1, 0 }; // close() then sends RST, not FIN
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            }
            ::close(connection);
        }
    }

    // False when the client has gone.
    static bool sendAll(int connection, const QByteArray &bytes)
    {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t count = ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent),
                                         MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += count;
        }
        return true;
    }

    void readRequest(int connection, const QByteArray &end) const
    {
        using namespace std::chrono_literals;
        QByteArray request;
        char buffer[4096];
        while (!request.contains(end) && waitFor(connection, 10s)) {
            const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                return;
            request.append(buffer, count);
        }
    }

    int m_listener;
    int m_stop;
    int m_port = 0;
    std::atomic<int> m_connections = 0;
    std::atomic<int> m_hangUps = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    QByteArray m_requestEnd = "\r\n\r\n";
    QByteArray m_reply;
    Ending m_ending = Ending::Close;
    QByteArray m_piece;
    std::chrono::milliseconds m_interval{};
};

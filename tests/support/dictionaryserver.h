#pragma once

// A real HTTP server on 127.0.0.1, on a port the system picks, running in a
// thread of its own for the life of the object. It stands in for the
// dictionary service: every request is recorded, and the answer comes from a
// handler the test sets (by default a 200 with `answer` as XML).

#include <httplib.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

class DictionaryServer final
{
public:
    struct Request
    {
        std::string path;   // as sent, still percent-encoded
        std::string target; // path and query as sent
        std::string key;    // the decoded "key" query parameter
    };
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    // With a certificate and its key it speaks https, otherwise http.
    explicit DictionaryServer(const QByteArray &certFile = {}, const QByteArray &keyFile = {})
        : m_server(certFile.isEmpty()
                       ? std::make_unique<httplib::Server>()
                       : std::make_unique<httplib::SSLServer>(certFile.constData(), keyFile.constData()))
        , m_scheme(certFile.isEmpty() ? "http" : "https")
    {
        m_server->Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
            Handler handler;
            {
                const std::lock_guard lock(m_mutex);
                m_requests.push_back({ rawPath(request.target), request.target,
                                       request.get_param_value("key") });
                handler = m_handler;
            }
            if (handler)
                handler(request, response);
            else
                response.set_content(answer.toStdString(), "text/xml");
        });
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~DictionaryServer()
    {
        m_server->stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    // The value for the DefinitionServiceHost setting.
    QString host() const { return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1StringView(m_scheme)).arg(m_port); }

    void setHandler(Handler handler)
    {
        const std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }

    // Forgets the requests so far and answers with `answer` again.
    void reset()
    {
        const std::lock_guard lock(m_mutex);
        m_requests.clear();
        m_handler = {};
    }

    std::vector<Request> requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    QByteArray answer = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><entry_list version=\"1.0\"/>";

private:
    static std::string rawPath(const std::string &target)
    {
        return target.substr(0, target.find('?'));
    }

    std::unique_ptr<httplib::Server> m_server;
    const char *m_scheme;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    Handler m_handler;
    std::vector<Request> m_requests;
};

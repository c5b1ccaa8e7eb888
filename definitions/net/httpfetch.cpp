#include "net/httpfetch.h"

#include <curl/curl.h>

#include <exception>
#include <memory>

namespace Raveridizi {

namespace {

struct CurlDeleter
{
    void operator()(CURL *handle) const noexcept { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

using Clock = std::chrono::steady_clock;

struct Transfer
{
    QByteArray body;
    qsizetype maxBytes = 0;
    bool tooLarge = false;
    // For an answer that ends where its protocol says, not where the
    // connection does: true once `body` holds all of it.
    const std::function<bool(const QByteArray &)> *enough = nullptr;
    bool complete = false;
    std::exception_ptr failure; // what `enough` threw, raised again once curl has returned
    std::chrono::milliseconds stallTimeout{};
    Clock::time_point lastByte = Clock::now();
    curl_off_t received = 0;
    bool stalled = false;
    const std::atomic_bool *cancelled = nullptr;
    bool wasCancelled = false;
};

size_t onData(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + qsizetype(bytes) > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.append(data, qsizetype(bytes));
    if (transfer->enough && *transfer->enough) {
        // No exception may unwind through curl.
        try {
            transfer->complete = (*transfer->enough)(transfer->body);
        } catch (...) {
            transfer->failure = std::current_exception();
            return 0;
        }
        if (transfer->complete)
            return 0; // all there is to read: curl stops here
    }
    return bytes;
}

int onProgress(void *user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
    if (transfer->cancelled && *transfer->cancelled) {
        transfer->wasCancelled = true;
        return 1; // aborts the transfer
    }
    const auto now = Clock::now();
    if (downloaded != transfer->received) {
        transfer->received = downloaded;
        transfer->lastByte = now;
    } else if (now - transfer->lastByte > transfer->stallTimeout) {
        transfer->stalled = true;
        return 1; // aborts the transfer
    }
    return 0;
}

// Every option is checked: one that curl refuses (an address longer than it
// takes, an option this libcurl lacks) would otherwise surface later as some
// unrelated failure, such as "No URL set".
template <typename Value>
void setOption(CURL *handle, CURLoption option, Value value, const char *what, const QString &peer)
{
    const CURLcode result = curl_easy_setopt(handle, option, value);
    if (result != CURLE_OK) {
        throw FetchError(QStringLiteral("%1 could not be asked: the HTTP library refused %2: ")
                             .arg(peer, QLatin1StringView(what)),
                         QString::fromUtf8(curl_easy_strerror(result)));
    }
}

void initialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw FetchError(QStringLiteral("The HTTP library could not be initialised"));
}

enum class Protocol { Http, Dict };

FetchError tooLarge(const QString &peer, qsizetype maxBytes)
{
    return FetchError(QStringLiteral("%1's answer is larger than %2 MiB").arg(peer).arg(maxBytes / (1024 * 1024)));
}

const QString dictionaryService = QStringLiteral("The dictionary service");

// The options of an HTTP transfer of `url`, through `set`.
template <typename Set>
void setHttpOptions(const Set &set, const QByteArray &url, const FetchOptions &options)
{
    const char *protocols = url.startsWith("https:") ? "https" : "http,https";
    set(CURLOPT_PROTOCOLS_STR, protocols, "the protocols");
    set(CURLOPT_REDIR_PROTOCOLS_STR, protocols, "the redirect protocols");
    // The path goes out as built: a word ".." must not climb out of its segment.
    set(CURLOPT_PATH_AS_IS, 1L, "the path as built");
    set(CURLOPT_FOLLOWLOCATION, 1L, "following redirects");
    set(CURLOPT_MAXREDIRS, options.maxRedirects, "the redirect limit");
    set(CURLOPT_ACCEPT_ENCODING, "", "compressed answers"); // whatever curl can decode
    // An answer whose announced length is past the cap is refused at its
    // headers, before any of it is read.
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes), "the size limit");
    if (!options.caFile.isEmpty())
        set(CURLOPT_CAINFO, options.caFile.constData(), "the certificate file");
}

// One transfer of `url`; `peer` names the other end in messages.
QByteArray fetch(const QByteArray &url, Protocol protocol, const QString &peer, const FetchOptions &options,
                 const std::function<bool(const QByteArray &)> *enough = nullptr)
{
    initialiseCurlOnce();
    const CurlHandle curl(curl_easy_init());
    if (!curl)
        throw FetchError(QStringLiteral("The HTTP library could not be initialised"));

    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.stallTimeout = options.stallTimeout;
    transfer.enough = enough;
    transfer.cancelled = options.cancelled;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL *handle = curl.get();
    const auto set = [&](CURLoption option, auto value, const char *what) {
        setOption(handle, option, value, what, peer);
    };
    set(CURLOPT_URL, url.constData(), "the address");
    if (protocol == Protocol::Dict) {
        set(CURLOPT_PROTOCOLS_STR, "dict", "the protocols");
    } else {
        setHttpOptions(set, url, options);
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()), "the connection time-out");
    set(CURLOPT_TIMEOUT_MS, long(options.totalTimeout.count()), "the overall time-out");
    set(CURLOPT_NOSIGNAL, 1L, "working without signals");
    set(CURLOPT_ERRORBUFFER, static_cast<char *>(errorText), "the error buffer");
    set(CURLOPT_WRITEFUNCTION, &onData, "the data callback");
    set(CURLOPT_WRITEDATA, &transfer, "the data callback");
    set(CURLOPT_XFERINFOFUNCTION, &onProgress, "the progress callback");
    set(CURLOPT_XFERINFODATA, &transfer, "the progress callback");
    set(CURLOPT_NOPROGRESS, 0L, "the progress callback");

    const auto start = Clock::now();
    const CURLcode result = curl_easy_perform(handle);
    if (transfer.failure)
        std::rethrow_exception(transfer.failure);
    if (transfer.complete)
        return std::move(transfer.body);
    if (transfer.wasCancelled)
        throw FetchError(QStringLiteral("%1's answer was not waited for: the lookup was cancelled").arg(peer));
    if (transfer.stalled)
        throw FetchError(QStringLiteral("%1 stopped answering for %2 s")
                             .arg(peer)
                             .arg(double(options.stallTimeout.count()) / 1000.0));
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw tooLarge(peer, options.maxBytes);
    // curl words a time-out by the phase it cut short; ours names the limit.
    // Its clock rounds, so a hair under the limit counts as the limit.
    if (result == CURLE_OPERATION_TIMEDOUT && Clock::now() - start >= options.totalTimeout * 9 / 10) {
        throw FetchError(QStringLiteral("%1 did not finish its answer within %2 s")
                             .arg(peer)
                             .arg(double(options.totalTimeout.count()) / 1000.0));
    }
    if (result != CURLE_OK) {
        const QString reason = errorText[0] ? QString::fromUtf8(errorText)
                                            : QString::fromUtf8(curl_easy_strerror(result));
        throw FetchError(peer + QStringLiteral(" could not be reached: "), reason,
                         result == CURLE_SSL_CONNECT_ERROR ? FetchError::Fault::TlsHandshake
                                                           : FetchError::Fault::Other);
    }
    if (protocol == Protocol::Http) {
        long status = 0;
        if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
            throw FetchError(QStringLiteral("The dictionary service's answer has no HTTP status"));
        if (status >= 400)
            throw FetchError(QStringLiteral("The dictionary service answered with HTTP status %1").arg(status));
    }
    return std::move(transfer.body);
}

} // namespace

FetchError answerTooLarge(qsizetype maxBytes)
{
    return tooLarge(dictionaryService, maxBytes);
}

QByteArray httpGet(const QByteArray &url, const FetchOptions &options)
{
    return fetch(url, Protocol::Http, dictionaryService, options);
}

QByteArray dictGet(const QByteArray &url, const QString &server, const FetchOptions &options,
                   const std::function<bool(const QByteArray &)> &enough)
{
    return fetch(url, Protocol::Dict, QStringLiteral("The DICT server ") + server, options, &enough);
}

} // namespace Raveridizi

#include "httpfetch.h"

#include <curl/curl.h>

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
    std::chrono::milliseconds stallTimeout{};
    Clock::time_point lastByte = Clock::now();
    curl_off_t received = 0;
    bool stalled = false;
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
    return bytes;
}

int onProgress(void *user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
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
void setOption(CURL *handle, CURLoption option, Value value, const char *what)
{
    const CURLcode result = curl_easy_setopt(handle, option, value);
    if (result != CURLE_OK) {
        throw FetchError(QStringLiteral("The dictionary service could not be asked: the HTTP library refused %1: ")
                             .arg(QLatin1StringView(what)),
                         QString::fromUtf8(curl_easy_strerror(result)));
    }
}

void initialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw FetchError(QStringLiteral("The HTTP library could not be initialised"));
}

} // namespace

FetchError answerTooLarge(qsizetype maxBytes)
{
    return FetchError(QStringLiteral("The dictionary service's answer is larger than %1 MiB").arg(maxBytes / (1024 * 1024)));
}

QByteArray httpGet(const QByteArray &url, const FetchOptions &options)
{
    initialiseCurlOnce();
    const CurlHandle curl(curl_easy_init());
    if (!curl)
        throw FetchError(QStringLiteral("The HTTP library could not be initialised"));

    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.stallTimeout = options.stallTimeout;
    char errorText[CURL_ERROR_SIZE] = {};
    const bool secure = url.startsWith("https:");

    CURL *handle = curl.get();
    setOption(handle, CURLOPT_URL, url.constData(), "the address");
    const char *protocols = secure ? "https" : "http,https";
    setOption(handle, CURLOPT_PROTOCOLS_STR, protocols, "the protocols");
    setOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols, "the redirect protocols");
    // The path goes out as built: a word ".." must not climb out of its segment.
    setOption(handle, CURLOPT_PATH_AS_IS, 1L, "the path as built");
    setOption(handle, CURLOPT_FOLLOWLOCATION, 1L, "following redirects");
    setOption(handle, CURLOPT_MAXREDIRS, options.maxRedirects, "the redirect limit");
    setOption(handle, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()), "the connection time-out");
    setOption(handle, CURLOPT_TIMEOUT_MS, long(options.totalTimeout.count()), "the overall time-out");
    setOption(handle, CURLOPT_NOSIGNAL, 1L, "working without signals");
    setOption(handle, CURLOPT_ACCEPT_ENCODING, "", "compressed answers"); // whatever curl can decode
    setOption(handle, CURLOPT_ERRORBUFFER, errorText, "the error buffer");
    setOption(handle, CURLOPT_WRITEFUNCTION, &onData, "the data callback");
    setOption(handle, CURLOPT_WRITEDATA, &transfer, "the data callback");
    setOption(handle, CURLOPT_XFERINFOFUNCTION, &onProgress, "the progress callback");
    setOption(handle, CURLOPT_XFERINFODATA, &transfer, "the progress callback");
    setOption(handle, CURLOPT_NOPROGRESS, 0L, "the progress callback");
    if (!options.caFile.isEmpty())
        setOption(handle, CURLOPT_CAINFO, options.caFile.constData(), "the certificate file");

    const auto start = Clock::now();
    const CURLcode result = curl_easy_perform(handle);
    if (transfer.stalled)
        throw FetchError(QStringLiteral("The dictionary service stopped answering for %1 s")
                             .arg(double(options.stallTimeout.count()) / 1000.0));
    if (transfer.tooLarge)
        throw answerTooLarge(options.maxBytes);
    // curl words a time-out by the phase it cut short; ours names the limit.
    // Its clock rounds, so a hair under the limit counts as the limit.
    if (result == CURLE_OPERATION_TIMEDOUT && Clock::now() - start >= options.totalTimeout * 9 / 10) {
        throw FetchError(QStringLiteral("The dictionary service did not finish its answer within %1 s")
                             .arg(double(options.totalTimeout.count()) / 1000.0));
    }
    if (result != CURLE_OK) {
        const QString reason = errorText[0] ? QString::fromUtf8(errorText)
                                            : QString::fromUtf8(curl_easy_strerror(result));
        throw FetchError(QStringLiteral("The dictionary service could not be reached: "), reason);
    }

    long status = 0;
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
        throw FetchError(QStringLiteral("The dictionary service's answer has no HTTP status"));
    if (status >= 400)
        throw FetchError(QStringLiteral("The dictionary service answered with HTTP status %1").arg(status));
    return std::move(transfer.body);
}

} // namespace Raveridizi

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

void initialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw FetchError(QStringLiteral("The HTTP library could not be initialised"));
}

} // namespace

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
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // The path goes out as built: a word ".." must not climb out of its segment.
    curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, ""); // whatever curl can decode
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    if (!options.caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, options.caFile.constData());

    const CURLcode result = curl_easy_perform(handle);
    if (transfer.stalled)
        throw FetchError(QStringLiteral("The dictionary service stopped answering for %1 s")
                             .arg(double(options.stallTimeout.count()) / 1000.0));
    if (transfer.tooLarge)
        throw FetchError(QStringLiteral("The dictionary service's answer is larger than %1 MiB")
                             .arg(options.maxBytes / (1024 * 1024)));
    if (result != CURLE_OK) {
        const QString reason = errorText[0] ? QString::fromUtf8(errorText)
                                            : QString::fromUtf8(curl_easy_strerror(result));
        throw FetchError(QStringLiteral("The dictionary service could not be reached: ") + reason);
    }

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        throw FetchError(QStringLiteral("The dictionary service answered with HTTP status %1").arg(status));
    return std::move(transfer.body);
}

} // namespace Raveridizi

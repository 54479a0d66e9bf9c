// The transfer library (libcurl) is opened at the first transfer, not when
// the program starts: it and the libraries it needs (TLS, LDAP, Kerberos, SSH
// and more) took a large share of the start-up, and a station that publishes
// nothing never needs them. The curl functions the program calls are defined
// here and pass each call on to the library's own. When the library cannot
// be opened every call fails as curl reports a failure (no handle, an error
// code), so a transfer ends in error and nothing else is affected.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>
#include <dlfcn.h>

namespace {

void* library()
{
    static void* const handle = [] {
        void* h = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        return h;
    }();
    return handle;
}

// The library's own function of this name, or null when it is not there.
template <class F>
F* real(const char* name)
{
    void* h = library();
    return h ? reinterpret_cast<F*>(::dlsym(h, name)) : nullptr;
}

#define OSTREL_CURL_REAL(name)                                   \
    static auto* const fn = real<decltype(::name)>(#name);

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    OSTREL_CURL_REAL(curl_global_init)
    return fn ? fn(flags) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code)
{
    OSTREL_CURL_REAL(curl_easy_strerror)
    return fn ? fn(code) : "the transfer library (libcurl) could not be loaded";
}

CURL* curl_easy_init(void)
{
    OSTREL_CURL_REAL(curl_easy_init)
    return fn ? fn() : nullptr;
}

void curl_easy_cleanup(CURL* easy)
{
    OSTREL_CURL_REAL(curl_easy_cleanup)
    if (fn && easy)
        fn(easy);
}

void curl_easy_reset(CURL* easy)
{
    OSTREL_CURL_REAL(curl_easy_reset)
    if (fn && easy)
        fn(easy);
}

CURLcode(curl_easy_setopt)(CURL* easy, CURLoption option, ...)
{
    OSTREL_CURL_REAL(curl_easy_setopt)
    if (!fn || !easy)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    // The value is read with the type its option's number range gives it, as
    // the library itself reads it.
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = fn(easy, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        rc = fn(easy, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        rc = fn(easy, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        rc = fn(easy, option, va_arg(args, curl_off_t));
    else
        rc = fn(easy, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode(curl_easy_getinfo)(CURL* easy, CURLINFO info, ...)
{
    OSTREL_CURL_REAL(curl_easy_getinfo)
    if (!fn || !easy)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list args;
    va_start(args, info);
    const CURLcode rc = fn(easy, info, va_arg(args, void*));  // always where the answer goes
    va_end(args);
    return rc;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    OSTREL_CURL_REAL(curl_slist_append)
    return fn ? fn(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    OSTREL_CURL_REAL(curl_slist_free_all)
    if (fn && list)
        fn(list);
}

curl_mime* curl_mime_init(CURL* easy)
{
    OSTREL_CURL_REAL(curl_mime_init)
    return fn && easy ? fn(easy) : nullptr;
}

void curl_mime_free(curl_mime* mime)
{
    OSTREL_CURL_REAL(curl_mime_free)
    if (fn && mime)
        fn(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime)
{
    OSTREL_CURL_REAL(curl_mime_addpart)
    return fn && mime ? fn(mime) : nullptr;
}

CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size)
{
    OSTREL_CURL_REAL(curl_mime_data)
    return fn && part ? fn(part, data, size) : CURLE_BAD_FUNCTION_ARGUMENT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type)
{
    OSTREL_CURL_REAL(curl_mime_type)
    return fn && part ? fn(part, type) : CURLE_BAD_FUNCTION_ARGUMENT;
}

CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding)
{
    OSTREL_CURL_REAL(curl_mime_encoder)
    return fn && part ? fn(part, encoding) : CURLE_BAD_FUNCTION_ARGUMENT;
}

CURLcode curl_mime_filename(curl_mimepart* part, const char* name)
{
    OSTREL_CURL_REAL(curl_mime_filename)
    return fn && part ? fn(part, name) : CURLE_BAD_FUNCTION_ARGUMENT;
}

CURLM* curl_multi_init(void)
{
    OSTREL_CURL_REAL(curl_multi_init)
    return fn ? fn() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    OSTREL_CURL_REAL(curl_multi_cleanup)
    return fn && multi ? fn(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy)
{
    OSTREL_CURL_REAL(curl_multi_add_handle)
    return fn && multi ? fn(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* easy)
{
    OSTREL_CURL_REAL(curl_multi_remove_handle)
    return fn && multi ? fn(multi, easy) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    OSTREL_CURL_REAL(curl_multi_perform)
    if (fn && multi)
        return fn(multi, running);
    if (running)
        *running = 0;
    return CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs, int* ready)
{
    OSTREL_CURL_REAL(curl_multi_poll)
    return fn && multi ? fn(multi, extra, count, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_wakeup(CURLM* multi)
{
    OSTREL_CURL_REAL(curl_multi_wakeup)
    return fn && multi ? fn(multi) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left)
{
    OSTREL_CURL_REAL(curl_multi_info_read)
    if (fn && multi)
        return fn(multi, left);
    if (left)
        *left = 0;
    return nullptr;
}

}  // extern "C"

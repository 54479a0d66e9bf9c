// The transfer library is opened at the first call into it, and every value
// handed through reaches it with its own type: a number, a text, a function,
// a file size.
#include <curl/curl.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

bool transferLibraryLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcurl.so");
}

size_t discardData(char*, size_t size, size_t count, void*)
{
    return size * count;
}

TEST(CurlOnDemand, OptionsOfEveryKindReachTheLibrary)
{
    CURL* easy = curl_easy_init();
    ASSERT_NE(easy, nullptr);
    EXPECT_TRUE(transferLibraryLoaded());
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_URL, "ftp://127.0.0.1/x"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discardData), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(1) << 40), CURLE_OK);
    // The library checks these values itself: a wrong type would pass them.
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(-1)), CURLE_BAD_FUNCTION_ARGUMENT);
    EXPECT_EQ(curl_easy_setopt(easy, CURLOPT_TIMEOUT, -1L), CURLE_BAD_FUNCTION_ARGUMENT);
    int mark = 0;
    ASSERT_EQ(curl_easy_setopt(easy, CURLOPT_PRIVATE, &mark), CURLE_OK);
    void* back = nullptr;
    ASSERT_EQ(curl_easy_getinfo(easy, CURLINFO_PRIVATE, &back), CURLE_OK);
    EXPECT_EQ(back, &mark);
    EXPECT_STREQ(curl_easy_strerror(CURLE_OK), "No error");
    curl_easy_cleanup(easy);
}

TEST(CurlOnDemand, CallsWithoutAHandleFailQuietly)
{
    EXPECT_EQ(curl_easy_setopt(nullptr, CURLOPT_TIMEOUT, 1L), CURLE_BAD_FUNCTION_ARGUMENT);
    EXPECT_EQ(curl_multi_cleanup(nullptr), CURLM_BAD_HANDLE);
    int left = 5;
    EXPECT_EQ(curl_multi_info_read(nullptr, &left), nullptr);
    curl_easy_cleanup(nullptr);
    curl_slist_free_all(nullptr);
}

}  // namespace

#include "framework/imagecache/ImageCache.h"

#include "../../support/LoopbackHttpServer.h"
#include "ImageCacheTestSupport.h"
#include "engine/base/Log.h"
#include "framework/imagecache/ImageCacheUtils.h"

#include <gtest/gtest.h>

using namespace Loomkit::Utils::Structures;
using ImageCacheTesting::Answers;
using LoomTest::LoopbackHttpServer;

namespace {

class ImageCacheTest : public ImageCacheTesting::CacheFixture {};

} // namespace

// Names made from hostile URLs stay one plain file in the cache folder: no separator, no "..", no
// leading dot, no NUL, at most 64 characters of the URL.
TEST_F(ImageCacheTest, FileNamesCannotLeaveTheCacheFolder) {
    const std::string hostile[] = {"http://h/..",
                                   "http://h/a/../../..",
                                   "http://h/",
                                   "http://h/%2F..%2F..%2Fetc%2Fpasswd",
                                   std::string("http://h/a\0b.png", 16),
                                   "http://h/.hidden",
                                   "http://h/pic.png?x=/../../y",
                                   "http://h/pic.png#/../z",
                                   "http://h/" + std::string(5000, 'a'),
                                   "file:///etc/passwd",
                                   "http://h/a\\..\\..\\b"};
    for (const std::string& url : hostile) {
        const std::string name = ImageCache::Utils::GenerateName(url);
        EXPECT_EQ(name.find_first_of(std::string("/\\\0", 3)), std::string::npos) << url;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
        EXPECT_NE(name.front(), '.') << name;
        EXPECT_LE(name.size(), 10u + 64u) << name;
        const std::filesystem::path path = ImageCache::Utils::GetPath(url);
        EXPECT_EQ(path.parent_path(), ImageCache::Utils::Directory().parent_path()) << path;
    }
    // What the URL's last segment holds of a plain name is kept after the number.
    const std::string plain = ImageCache::Utils::GenerateName("https://cdn/x/Banner_2-b.png?v=3");
    EXPECT_TRUE(plain.ends_with("Banner_2-b.png")) << plain;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(plain.front()))) << plain;
}

// Two requests while the download runs make one download and both get the picture; a request
// after it is answered within the call; the next run reads the file, not the network.
TEST_F(ImageCacheTest, OneDownloadServesEveryRequesterAndTheNextRunReadsTheFile) {
    LoopbackHttpServer server;
    server.Route("/art.png", {.contentType = "image/png", .body = ImageCacheTesting::PngBytes(6, 4, 255, 0, 0)});
    const std::string url = server.Url("/art.png");
    Answers first, second;
    ImageCache::Load(url, first.Success(), first.Error());
    ImageCache::Load(url, second.Success(), second.Error());
    EXPECT_EQ(first.images + first.errors, 0); // not within the call
    WaitForLoads();
    EXPECT_EQ(server.Requests("/art.png"), 1);
    ASSERT_EQ(first.images, 1);
    ASSERT_EQ(second.images, 1);
    EXPECT_EQ(first.last, second.last);
    EXPECT_EQ(first.last->PixelSize(), (Loom::Vector2{6, 4}));

    Answers later;
    ImageCache::Load(url, later.Success(), later.Error());
    EXPECT_EQ(later.images, 1);
    EXPECT_EQ(later.last, first.last);

    const std::string stored = ImageCache::Utils::GetCachedPath(url);
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(stored));
    EXPECT_EQ(CacheFiles(), 1u);

    ImageCache::Reset(); // a new run
    Loom::Log::Capture log;
    Answers next;
    ImageCache::Load(url, next.Success(), next.Error());
    WaitForLoads();
    EXPECT_EQ(next.images, 1);
    EXPECT_EQ(server.Requests("/art.png"), 1);
    EXPECT_EQ(log.Texts(Loom::LogLevel::Info).front(), "[Utils] Loading texture from path: 'file://" + stored + "'.");
}

// A stored entry whose file has gone, or a stored path outside the cache folder, is downloaded
// again instead of failing for ever.
TEST_F(ImageCacheTest, AStoredEntryThatCannotBeUsedIsDownloadedAgain) {
    LoopbackHttpServer server;
    server.Route("/art.png", {.contentType = "image/png", .body = ImageCacheTesting::PngBytes(3, 3, 0, 255, 0)});
    const std::string url = server.Url("/art.png");
    const auto outside = folder / "outside.png";
    std::ofstream(outside) << ImageCacheTesting::PngBytes(2, 2, 0, 0, 255);
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {{"file gone", (ImageCache::Utils::Directory() / "123gone.png").string()},
                          {"outside the folder", outside.string()},
                          {"climbing out", (ImageCache::Utils::Directory() / ".." / "outside.png").string()},
                          {"damaged file", (ImageCache::Utils::Directory() / "456bad.png").string()}};
    std::ofstream(ImageCache::Utils::Directory() / "456bad.png") << "not a picture";
    int requests = 0;
    for (const Case& c : cases) {
        ImageCache::Reset();
        ImageCache::Utils::SetCachedPath(url, c.stored);
        Answers answers;
        ImageCache::Load(url, answers.Success(), answers.Error());
        WaitForLoads();
        EXPECT_EQ(answers.images, 1) << c.name;
        ASSERT_EQ(answers.last ? answers.last->PixelSize() : Loom::Vector2{}, (Loom::Vector2{3, 3})) << c.name;
        EXPECT_EQ(server.Requests("/art.png"), ++requests) << c.name;
        const std::string now = ImageCache::Utils::GetCachedPath(url);
        EXPECT_NE(now, c.stored) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(now)) << c.name;
        std::filesystem::remove(now);
    }
    EXPECT_TRUE(std::filesystem::exists(outside)); // never touched
    EXPECT_FALSE(std::filesystem::exists(ImageCache::Utils::Directory() / "456bad.png"));
}

// Every way a download can fail: the requester hears the error once, it is logged once, nothing is
// left in the cache folder or the store, and a later request in the run is answered with the error
// at once without asking the server again.
TEST_F(ImageCacheTest, AFailedDownloadIsReportedOnceAndLeavesNothingBehind) {
    ImageLimits limits;
    limits.timeoutSeconds = 1;
    limits.maxBytes = 64 * 1024;
    limits.maxSide = 512;
    ImageCache::Utils::SetLimits(limits);
    LoopbackHttpServer server;
    const std::string png = ImageCacheTesting::PngBytes(8, 8, 255, 255, 0);
    server.Route("/slow.png", {.contentType = "image/png", .body = png, .delay = std::chrono::milliseconds(1500)});
    server.Route("/dropped.png",
                 {.contentType = "image/png", .body = png + std::string(8000, '\0'), .dropHalfway = true});
    server.Route("/page.png", {.contentType = "text/html", .body = png});
    server.Route("/truncated.png", {.contentType = "image/png", .body = png.substr(0, png.size() - 20)});
    server.Route("/heavy.png",
                 {.contentType = "image/png", .body = png + std::string(64 * 1024 - png.size() + 1, '\0')});
    server.Route("/wide.png", {.contentType = "image/png", .body = ImageCacheTesting::PngBytes(513, 1, 0, 0, 0)});
    server.Route("/tall.png", {.contentType = "image/png", .body = ImageCacheTesting::PngBytes(1, 513, 0, 0, 0)});
    server.Route("/loop.png", {.status = 302, .location = "/loop.png"});
    server.Route("/gone.png", {.status = 404, .contentType = "text/html", .body = "gone"});
    std::vector<std::string> urls;
    for (const char* path : {"/slow.png", "/dropped.png", "/page.png", "/truncated.png", "/heavy.png", "/wide.png",
                             "/tall.png", "/loop.png", "/gone.png"})
        urls.push_back(server.Url(path));
    urls.push_back("ftp://127.0.0.1/x.png");
    urls.push_back("javascript:alert(1)");

    Loom::Log::Capture log;
    std::vector<Answers> answers(urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i)
        ImageCache::Load(urls[i], answers[i].Success(), answers[i].Error());
    WaitForLoads();
    const auto errors = log.Texts(Loom::LogLevel::Error);
    for (std::size_t i = 0; i < urls.size(); ++i) {
        EXPECT_EQ(answers[i].errors, 1) << urls[i];
        EXPECT_EQ(answers[i].images, 0) << urls[i];
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& e) {
                                    return e.starts_with("[Utils] Error downloading image from: '" + urls[i] + "'");
                                }),
                  1)
            << urls[i];
        EXPECT_FALSE(ImageCache::Utils::IsCached(urls[i])) << urls[i];
    }
    EXPECT_EQ(CacheFiles(), 0u);

    const int asked = server.Requests("/page.png");
    Answers again;
    ImageCache::Load(urls[2], again.Success(), again.Error());
    EXPECT_EQ(again.errors, 1); // within the call
    EXPECT_EQ(server.Requests("/page.png"), asked);
    EXPECT_EQ(log.Texts(Loom::LogLevel::Error).size(), errors.size());

    // The limits' exact edges are pictures: 512 pixels on a side, and the byte limit itself.
    server.Route("/side.png", {.contentType = "image/png", .body = ImageCacheTesting::PngBytes(512, 512, 0, 0, 0)});
    server.Route("/bytes.png", {.contentType = "image/png", .body = png + std::string(64 * 1024 - png.size(), '\0')});
    for (const char* path : {"/side.png", "/bytes.png"}) {
        Answers edge;
        ImageCache::Load(server.Url(path), edge.Success(), edge.Error());
        WaitForLoads();
        EXPECT_EQ(edge.images, 1) << path;
    }
}

// Once the folder's files pass its budget, the oldest go first; the newest always stays, and a
// temporary file a killed download left goes too.
TEST_F(ImageCacheTest, TheCacheFolderKeepsWithinItsSizeDroppingTheOldestFirst) {
    LoopbackHttpServer server;
    const std::string png = ImageCacheTesting::PngBytes(16, 16, 9, 9, 9);
    ImageLimits limits;
    limits.folderBytes = png.size() * 2;
    ImageCache::Utils::SetLimits(limits);
    std::filesystem::create_directories(ImageCache::Utils::Directory());
    std::ofstream(ImageCache::Utils::Directory() / "77left.png.part") << "half";
    std::vector<std::string> urls;
    for (int i = 0; i < 3; ++i) {
        const std::string path = "/p" + std::to_string(i) + ".png";
        server.Route(path, {.contentType = "image/png", .body = png});
        urls.push_back(server.Url(path));
        Answers answers;
        ImageCache::Load(urls.back(), answers.Success(), answers.Error());
        WaitForLoads();
        ASSERT_EQ(answers.images, 1);
        // Distinct times, whatever the file system's clock steps are.
        std::filesystem::last_write_time(ImageCache::Utils::GetCachedPath(urls.back()),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(10 - i));
    }
    EXPECT_EQ(CacheFiles(), 2u);
    EXPECT_FALSE(std::filesystem::exists(ImageCache::Utils::GetCachedPath(urls[0])));
    EXPECT_TRUE(std::filesystem::exists(ImageCache::Utils::GetCachedPath(urls[1])));
    EXPECT_TRUE(std::filesystem::exists(ImageCache::Utils::GetCachedPath(urls[2])));
    EXPECT_FALSE(std::filesystem::exists(ImageCache::Utils::Directory() / "77left.png.part"));
}

TEST_F(ImageCacheTest, AnEmptyUrlIsLoggedAndNeverAnswered) {
    Loom::Log::Capture log;
    Answers answers;
    ImageCache::Load("", answers.Success(), answers.Error());
    ImageCache::Load("", answers.Success(), answers.Error());
    WaitForLoads();
    EXPECT_EQ(answers.images + answers.errors, 0);
    EXPECT_EQ(log.Texts(Loom::LogLevel::Error), (std::vector<std::string>{"[Utils] Image url cannot be empty."}));
}

#pragma once
// One file going out from the station PC to its LAN client, as a job
// (core/Job.h): paced as the client expects it, 300 ms before the first chunk,
// each chunk of at most kChunkBytes handed over by the socket before the
// next, 10 ms between them and before the end marker, all on the program's
// clock. A file that is missing (or cannot be opened) is answered "no such
// file" at once.
//
// It ends Done (result() says how it went), Failed when the file cannot be
// read on (the client's wait runs out), and Abandoned when the server gives
// the connection up.
#include "core/Job.h"
#include "lan/SyncSender.h"

#include <QString>
#include <memory>

namespace platform {
class UploadSource;
}

namespace lan {

class SyncFileSend final : public Job {
    Q_OBJECT
public:
    explicit SyncFileSend(SyncSender& sender, QObject* parent = nullptr);
    ~SyncFileSend() override;

    enum class Result {
        Sent,            // the whole file and its end marker
        Missing,         // answered "no such file"
        ConnectionGone,  // the connection closed under it
    };

    // Starts sending the file at path; false, and nothing done, while a file
    // goes out.
    bool start(const QString& path);
    // How the last run that ended Done went.
    Result result() const { return result_; }

signals:
    // Bytes of the file went on the wire or were handed over: the connection
    // is not idle.
    void traffic();

protected:
    void run() override;
    void ending(Outcome o) override;

private:
    void sendChunk();
    void sendEnd();
    bool connectionLasts() const;
    void end(Result r);

    SyncSender& sender_;
    QString path_;
    std::unique_ptr<platform::UploadSource> src_;
    Result result_ = Result::Sent;
};

}  // namespace lan

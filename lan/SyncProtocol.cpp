/*
 * Maps command words to Command values and cuts command words out of a raw byte stream. word and
 * commandOf search the same kWords table in opposite directions, and message adds the comma.
 * takeCommand loops on the front of the stream: it skips to the next "cmd", holds back a tail that
 * could begin "cmd", and returns the word once letters end in a comma. It drops and counts
 * everything else. markerPrefixAtEnd measures how long such a tail is.
 */
#include "lan/SyncProtocol.h"

namespace lan {
namespace {

struct Entry {
    Command command;
    const char* word;
};

constexpr Entry kWords[] = {
    {Command::AcceptCNX, "cmdAcceptCNX"},
    {Command::ServerStatus, "cmdServerStatus"},
    {Command::ServerIsOK, "cmdServerIsOK"},
    {Command::ServerIsBusy, "cmdServerIsBusy"},
    {Command::RequestSyncFile, "cmdRequestSyncFile"},
    {Command::RequestGraphFile, "cmdRequestGraphFile"},
    {Command::RequestTdayFile, "cmdRequestTdayFile"},
    {Command::RequestYdayFile, "cmdRequestYdayFile"},
    {Command::RequestRainLH, "cmdRequestRainLH"},
    {Command::RequestAlmanac, "cmdRequestAlmanac"},
    {Command::InvalidFile, "cmdInvalidFile"},
    {Command::FileEnded, "cmdfilended"},
    {Command::ResetServerSocket, "cmdResetServerSocket"},
};

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

QByteArray word(Command c)
{
    for (const Entry& e : kWords)
        if (e.command == c)
            return QByteArray(e.word);
    // Unknown has no entry, so its word is empty and its message a lone comma.
    return {};
}

QByteArray message(Command c)
{
    return word(c) + ',';
}

Command commandOf(const QByteArray& w)
{
    for (const Entry& e : kWords)
        if (w == e.word)
            return e.command;
    return Command::Unknown;
}

qsizetype markerPrefixAtEnd(const QByteArray& data, const QByteArray& marker)
{
    // Only proper prefixes count; for example, data "xxcm" with marker "cmd" gives most = 2, and
    // "cm" matches, so 2 bytes are held back.
    const qsizetype most = std::min(data.size(), marker.size() - 1);
    for (qsizetype n = most; n > 0; --n)
        if (data.endsWith(QByteArrayView(marker.constData(), n)))
            return n;
    return 0;
}

std::optional<QByteArray> takeCommand(QByteArray& stream, qint64& dropped)
{
    static const QByteArray start("cmd");
    for (;;) {
        if (stream.isEmpty())
            return std::nullopt;
        if (!stream.startsWith(start)) {
            const qsizetype at = stream.indexOf(start);
            // at is never 0 here, because the stream does not start with "cmd"; junk before a
            // later "cmd" is dropped and the loop starts again there.
            if (at > 0) {
                dropped += at;
                stream.remove(0, at);
                continue;
            }
            // No command starts here: keep only what may begin one.
            const qsizetype keep = markerPrefixAtEnd(stream, start);
            dropped += stream.size() - keep;
            stream.remove(0, stream.size() - keep);
            return std::nullopt;
        }
        // Letters are scanned only after "cmd", so a bare "cmd," is returned as the word "cmd",
        // which commandOf gives as Unknown.
        qsizetype j = start.size();
        bool restart = false;
        for (; j < stream.size(); ++j) {
            const char c = stream.at(j);
            if (c == ',') {
                QByteArray w = stream.left(j);
                stream.remove(0, j + 1);
                return w;
            }
            // A non-letter, or a run reaching kMaxCommandBytes, drops the bytes before it and
            // searches again; for example "cmdA1cmdB," drops "cmdA", then "1", and returns "cmdB"
            // with dropped raised by 5.
            if (!isLetter(c) || j >= kMaxCommandBytes) {
                dropped += j;
                stream.remove(0, j);
                restart = true;
                break;
            }
        }
        if (restart)
            continue;
        // An unfinished command: wait for the rest.
        return std::nullopt;
    }
}

}  // namespace lan

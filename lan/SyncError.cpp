/*
 * Rethrows the exception being handled to sort it: SyncError and WinsockError keep their number
 * and text, another std::exception gives 0 with what(), and anything else goes to currentJobError.
 */
#include "lan/SyncError.h"

#include "platform/Winsock.h"

#include <exception>

namespace lan {

JobError currentSyncError()
{
    try {
        throw;
    } catch (const SyncError& e) {
        return {e.number, e.description};
    } catch (const platform::WinsockError& e) {
        return {e.number, e.description};
    } catch (const std::exception& e) {
        return {0, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return currentJobError();
    }
}

}  // namespace lan

/*
 * Turns the exception in flight into a JobError by rethrowing it. It matches the program's, socket
 * and serial-port error types first, then allocation failure, then any standard or unknown
 * exception.
 */
#include "core/JobError.h"

#include "core/RoutineError.h"
#include "platform/CommPort.h"
#include "platform/Winsock.h"

#include <exception>
#include <new>

JobError currentJobError()
{
    try {
        throw;
    } catch (const RoutineError& e) {
        return {e.number(), e.description()};
    } catch (const platform::WinsockError& e) {
        return {e.number, e.description};
    } catch (const platform::CommError& e) {
        return {e.number, e.description};
    } catch (const std::bad_alloc&) {
        return {7, QStringLiteral("Out of memory")};
    } catch (const std::exception& e) {
        return {errnum::InvalidCall, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {errnum::InvalidCall, QStringLiteral("Unexpected error")};
    }
}

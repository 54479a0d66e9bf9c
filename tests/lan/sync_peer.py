#!/usr/bin/env python3
"""A scripted station PC for the LAN client tests.

Listens on 127.0.0.1 and answers the synchronisation protocol from the files
of a folder. Modes: normal, busy (every status request is answered busy),
silent (takes the TCP connection but never answers), invalid-almanac (the
almanac request is answered "no such file"), drop-mid-file (closes the
connection half-way through the graph data), stop-mid-file (sends half of the
almanac, then nothing more), stall-mid-file (the first almanac stops half-way
for --stall seconds, then goes on to its end; later requests are served as
usual). Every byte received is appended to the record file. The last chunk of
a file goes out joined to the end marker (or with the marker split in two with
--split-marker), as TCP may deliver it. --paced sends as the station PC does:
0.3 s before the first chunk and 10 ms after each. It listens on --host
(127.0.0.1 unless given) and --port (chosen by the system unless given); the
port is the first line it prints.
"""
import argparse
import asyncio
import os

FILES = {
    b"cmdRequestSyncFile": "sync.cfg",
    b"cmdRequestGraphFile": "grafdata.dat",
    b"cmdRequestTdayFile": "ostreTDay.log",
    b"cmdRequestYdayFile": "ostreYDay.log",
    b"cmdRequestRainLH": "rainlh.log",
    b"cmdRequestAlmanac": "osextreme.log",
}


async def send_file(writer, content, args, stall_at=None):
    await asyncio.sleep(0.3 if args.paced else 0.02)
    chunks = [content[i:i + 8192] for i in range(0, len(content), 8192)] or [b""]
    for n, c in enumerate(chunks[:-1]):
        if n == stall_at:
            await asyncio.sleep(args.stall)
        writer.write(c)
        await writer.drain()
        await asyncio.sleep(0.01 if args.paced else 0.005)
    if args.split_marker:
        writer.write(chunks[-1] + b"cmdfile")
        await writer.drain()
        await asyncio.sleep(0.05)
        writer.write(b"nded,")
    else:
        writer.write(chunks[-1] + b"cmdfilended,")


async def serve(reader, writer, args):
    record = open(args.record, "ab", buffering=0) if args.record else None
    try:
        if args.mode == "silent":
            while await reader.read(4096):
                pass
            return
        writer.write(b"cmdAcceptCNX,")
        await writer.drain()
        buf = b""
        stalled = False
        while True:
            data = await reader.read(4096)
            if not data:
                return
            if record:
                record.write(data)
            buf += data
            while b"," in buf:
                word, buf = buf.split(b",", 1)
                if word == b"cmdServerStatus":
                    writer.write(b"cmdServerIsBusy," if args.mode == "busy" else b"cmdServerIsOK,")
                elif word in FILES:
                    name = FILES[word]
                    path = os.path.join(args.dir, name)
                    if (args.mode == "invalid-almanac" and name == "osextreme.log") or not os.path.exists(path):
                        writer.write(b"cmdInvalidFile,")
                    else:
                        with open(path, "rb") as f:
                            content = f.read()
                        if args.mode == "drop-mid-file" and name == "grafdata.dat":
                            writer.write(content[:len(content) // 2])
                            await writer.drain()
                            writer.close()
                            return
                        half = len(content) // 8192 // 2
                        if args.mode == "stop-mid-file" and name == "osextreme.log":
                            for i in range(half):
                                writer.write(content[i * 8192:(i + 1) * 8192])
                                await writer.drain()
                            while True:  # the connection stays open and silent
                                data = await reader.read(4096)
                                if not data:
                                    return
                                if record:
                                    record.write(data)
                        stall_at = None
                        if args.mode == "stall-mid-file" and name == "osextreme.log" and not stalled:
                            stalled = True
                            stall_at = half
                        await send_file(writer, content, args, stall_at)
                elif word == b"cmdResetServerSocket":
                    await writer.drain()
                    writer.close()
                    return
                await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        if record:
            record.close()


async def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--mode", default="normal")
    p.add_argument("--record", default="")
    p.add_argument("--split-marker", action="store_true")
    p.add_argument("--paced", action="store_true")
    p.add_argument("--stall", type=float, default=0)
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=0)
    args = p.parse_args()
    server = await asyncio.start_server(lambda r, w: serve(r, w, args), args.host, args.port)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main())

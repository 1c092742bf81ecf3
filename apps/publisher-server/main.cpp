// The publisher test server as a program, for desktop runs of the game:
//   publisher-server [--port N] [--log requests.jsonl]
// The token it expects is read from the environment variable TARVEX_TOKEN (empty when unset), so it
// never shows in a process list. It prints the port it listens on and runs until interrupted.
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "publisher-server/PublisherServer.h"

int main(int argc, char** argv) {
    publisher::PublisherServer::Options options;
    int port = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--port") {
            port = std::atoi(argv[i + 1]);
        } else if (flag == "--log") {
            options.logFile = argv[i + 1];
        } else {
            std::cerr << "usage: publisher-server [--port N] [--log FILE]\n";
            return 2;
        }
    }
    if (const char* token = std::getenv("TARVEX_TOKEN")) options.token = token;

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start, so they inherit it

    publisher::PublisherServer server(options);
    if (!server.Start(port)) {
        std::cerr << "publisher-server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "publisher-server listening on " << server.BaseUrl() << " port " << server.Port() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}

#pragma once
// The operator's servers that a deployment names: the configuration download server (primary and
// fallback), the API and web hosts behind the feedback pages, the news-flash push server and the
// company-data server the program falls back on. They
// are read from "Deployment.ini" [Hosts] of the settings folder, which the shipped program does not
// carry: without it every host is empty and nothing is asked of an outside server.
#include "platform/base/cstring.h"

struct DeploymentHosts {
    CString download;         // "download"
    CString downloadFallback; // "downloadex"
    CString api;              // "api"
    CString web;              // "web"
    CString newsFlash;        // "newsflash"
    CString companyData;      // "companydata": the company-data server of a program without "F10.cfg"
};

DeploymentHosts ReadDeploymentHosts();

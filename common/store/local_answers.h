#pragma once
// The store's own answers to requests: routes each kind of request to the handler that builds its
// answer from the local files.
#include "common/store/local_answer_dispatch.h"

class LocalAnswers : public LocalAnswerHandler {
public:
    void Answer(LocalAnswerKind kind, CUODisk& store, const BYTE* request, int length) override;
};

// Installs the process's LocalAnswers unless another handler is installed already.
void InstallLocalAnswers();

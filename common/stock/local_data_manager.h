#pragma once
// The process-wide local data store, seen through the base of the local data readers.
class CDataManagerBase;

// Created on first call; the same object for the life of the process.
CDataManagerBase* GetLocalDataManager();

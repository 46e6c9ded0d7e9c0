#pragma once
// What the program hands the chart pages for their indicator templates: the dialogs behind the
// template list's "另存模板" and "管理模板".
class ServiceSet;

void InstallIndicatorTemplateDialogs(ServiceSet& services);

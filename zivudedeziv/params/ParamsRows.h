// Creating and placing the parameter rows of the job-parameter dialog.
#pragma once

struct ParamsPages;
struct ParamsValues;

// Creates the rows of keys 1-79 on their pages (the chart rows on the
// chart page's scrolled area), filled from `values` or the defaults.
void CreateParamRows(ParamsPages& pages, const ParamsValues& values);
// The chart rows in four columns, each at least `columnWidth` wide.
void PlaceChartRows(ParamsPages& pages, int columnWidth);
void PlaceOMRRows(ParamsPages& pages);
void PlaceMiscRows(ParamsPages& pages);

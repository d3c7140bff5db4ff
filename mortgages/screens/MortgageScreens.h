#pragma once
// Joins the mortgage screens to the program: the dispatcher opens the mortgage screen by name.
void RegisterMortgageScreens();

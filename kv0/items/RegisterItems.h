#pragma once
// Registration of the design's stored types, with the layer's views and dialogs and
// the AuxItem lines they are made of:
//
//   TDesignDialog 2000; the item windows TDialogItem 1000, TInputLineItem 1001,
//   TStTextItem 1002, TCheckBoxesItem 1003, TRadioButtonsItem 1004, TButtonItem 1005,
//   TIntNumbItem 1006, TRealNumbItem 1007, TStPointItem 1008, TRectItem 1009; the item
//   views TInputLineView 1101 to TRectView 1109 in the same order; TViewOrder 1211.
//
// May run more than once.
void RegisterItems();

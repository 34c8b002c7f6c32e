// The two complaint pages.

#include "main/CapturePages.h"
#include "main/CapturePagesBuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

using namespace CapturePagesBuild;

QWidget *TCapturePages::ComplaintPage()
{
    Page p = makePage(this, "TabComplaint");

    Form &left = p.left;
    left.list("ComboInEx",
              "Type:", {"Customer", "Engineering change", "Supplier", "Product", "Other"});
    left.choiceBox("Please Select", nullptr, "RadioInternal", "Internal", "RadioExternal",
                   "External")
        ->setChecked(true);
    left.list("ComboComRating", "Rating:");

    Form person = left.group("Complainant Details", "GroupBox2");
    markRequired(person.text("EditComName", "Name:", 30));
    markRequired(person.text("EditComSurname", "Surname:", 30));
    markRequired(person.text("EditComTitle", "Title:", 5));
    person.text("EditComOccupation", "Occupation:", 40);
    person.text("EditComStaffNumber", "Staff Number:", 15);
    person.text("EditComStation", "Station:");
    markRequired(person.text("EditComTakenBy", "Taken By:", 30));
    person.text("EditComTel", "Tel:", 20);
    person.text("EditComCell", "Cell:", 20);
    person.text("EditComEmail", "Email:", 128);
    person.memo("MemoComAddress", "Address:", 100);
    person.text("EditComCompany", "Company:", 30);
    person.button("Button2", "Find Employee");

    left.typedList("cbLocation", "Location:", 50);
    CaptionOf(left.text("EditClaimDocNo", "Claim Doc No:", 50))->setObjectName("Label148");
    CaptionOf(left.typedList("cbProductType", "Product Type:", 50))->setObjectName("Label149");
    CaptionOf(left.typedList("cbProductCode", "Product Code:", 50))->setObjectName("Label150");
    CaptionOf(left.typedList("cbComplaintClass", "Comp. Class:", 50))->setObjectName("Label154");

    Form &right = p.right;
    Form site = right.group("Site");
    markRequired(site.host());
    site.lookup("LabelComRegion", "Zone:");
    site.lookup("LabelComSite", "Site:");
    site.lookup("LabelComInvestigator", "Investigator:");
    site.button("Button1", "Locate");

    Form event = right.group("Event");
    event.date("EditComInsidentDate", "Date:", "SpinButton1");
    markRequired(event.time("EditComInsidentTime", "Time:"));

    right.longText("MemoComProblem", "Details:", "BitBtn5", true);
    Control<QWidget>("BitBtn5")->hide(); // no spell-check button for the details
    right.check("CheckAdd1", "Include ANY Addendums?");
    right.button("ComplaintAddButton", "Add", "Add Complaint");
    right.arrow("Image28");
    right.label("Image14");
    // Body of the mail to a supplier.
    right.hiddenPart().memo("MemoEmail", QString());
    return p.page;
}

QWidget *TCapturePages::ComplaintProductPage()
{
    Page p = makePage(this, "TabComplaint2");
    Form product = p.left.group("Complainant Details");
    product.text("EditBoxSerialNumber", "Box serial Number:", 30);
    product.text("EditBatchNumber", "Batch Number:", 30);
    product.text("EditInvoiceNo", "Invoice No:", 30);
    product.date("DTProductionDate", "Production Date:");
    product.date("DTExpiryDate", "Expiry Date:");
    product.text("EditProductQuantityKG", "Product Quantity /kg", 30);
    product.date("DTDateOfDelivery", "Date Of Delivery:");
    product.check("cbComplaintJustified", "Complaint Justified:");
    product.check("cbCreditGranted", "Credit Granted:");
    product.text("EditCreditNote", "Credit Note:", 50);
    product.check("cbRecall", "Recall:");
    p.left.button("BitBtn19", "Add", "Add Complaint");
    return p.page;
}

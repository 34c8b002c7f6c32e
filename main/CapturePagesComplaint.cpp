// The two complaint pages.

#include "forms/base/PageBuild.h"
#include "main/CapturePages.h"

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

using namespace PageBuild;

// The page is created under this object, so CaptionOf and Control already find its fields while it
// is being built. ResetFields and ShowProductFields rely on the object names used here.
QWidget *TCapturePages::ComplaintPage()
{
    Page p = makePage(this, "TabComplaint");

    Form &left = p.left;
    left.list("ComboInEx",
              "Type:", {"Customer", "Engineering change", "Supplier", "Product", "Other"});
    // Start choice for this pair. ResetFields does not touch either radio, so the user's choice
    // stays for the next complaint.
    left.choiceBox("Please Select", nullptr, "RadioInternal", "Internal", "RadioExternal",
                   "External")
        ->setChecked(true);
    left.list("ComboComRating", "Rating:");

    // Named because ResetFields sets this group's title back.
    Form person = left.group("Complainant Details", "GroupBox2");
    markRequired(person.text("EditComName", "Name:", "M_COMPLAINT.ComplainantName", 30));
    markRequired(person.text("EditComSurname", "Surname:", "M_COMPLAINT.ComplainantSurname", 30));
    markRequired(person.text("EditComTitle", "Title:", "M_COMPLAINT.ComplainantTitle", 5));
    person.text("EditComOccupation", "Occupation:", "M_COMPLAINT.ComplainantOccupation", 40);
    // Staff number and station are built like the other fields, but ResetFields hides them
    // together with their captions, so both must keep a caption.
    person.text("EditComStaffNumber", "Staff Number:", "M_COMPLAINT.StaffNumber", 15);
    person.text("EditComStation", "Station:", "M_COMPLAINT.Station");
    // Not among the fields ResetFields empties, so the name stays for the next complaint.
    markRequired(person.text("EditComTakenBy", "Taken By:", "M_COMPLAINT.TakenBy", 30));
    person.text("EditComTel", "Tel:", "M_COMPLAINT.ComplainantTel", 20);
    person.text("EditComCell", "Cell:", "M_COMPLAINT.ComplainenCell", 20);
    person.text("EditComEmail", "Email:", "M_COMPLAINT.ComplainentEmail", 128);
    person.memo("MemoComAddress", "Address:", "M_COMPLAINT.ComplainantAddress", 100);
    person.text("EditComCompany", "Company:", "M_COMPLAINT.CompanyName", 30);
    person.button("Button2", "Find Employee");

    left.typedList("cbLocation", "Location:", "M_COMPLAINT3.Location");
    // The captions of these four fields get names of their own so that ShowProductFields can show
    // and hide them along with the fields. "cbLocation" above is not part of that set and stays
    // visible.
    CaptionOf(left.text("EditClaimDocNo", "Claim Doc No:", "M_COMPLAINT3.ClaimDocNo", 50))
        ->setObjectName("Label148");
    CaptionOf(left.typedList("cbProductType", "Product Type:", "M_COMPLAINT3.ProductType"))
        ->setObjectName("Label149");
    CaptionOf(left.typedList("cbProductCode", "Product Code:", "M_COMPLAINT3.ProductCode"))
        ->setObjectName("Label150");
    CaptionOf(left.typedList("cbComplaintClass", "Comp. Class:", "M_COMPLAINT3.ComplaintClass"))
        ->setObjectName("Label154");

    Form &right = p.right;
    Form site = right.group("Site");
    // The group as a whole is marked, because its three lookups are filled together rather than
    // typed in.
    markRequired(site.host());
    site.lookup("LabelComRegion", "Zone:");
    site.lookup("LabelComSite", "Site:");
    site.lookup("LabelComInvestigator", "Investigator:");
    site.button("Button1", "Locate");

    Form event = right.group("Event");
    event.date("EditComInsidentDate", "Date:", "SpinButton1");
    // The date needs no mark: a date picker holds a date at all times, and the reset puts today in
    // it.
    markRequired(event.time("EditComInsidentTime", "Time:"));

    right.longText("MemoComProblem", "Details:", "M_COMPLAINT.ProblemFreeText", "BitBtn5", true);
    // The button is created by longText under the name passed to it, so it has to be looked up
    // after that call.
    Control<QWidget>("BitBtn5")->hide(); // no spell-check button for the details
    right.check("CheckAdd1", "Include ANY Addendums?");
    // Shown while the product fields are off. With them on, this button gives way to the arrow
    // "Image28", and the complaint is added from the second page.
    right.button("ComplaintAddButton", "Add", "Add Complaint");
    right.arrow("Image28");
    right.label("Image14");
    // Body of the mail to a supplier.
    right.hiddenPart().memo("MemoEmail", QString(), nullptr);
    return p.page;
}

// Holds the product part of a complaint. ResetFields empties its texts and check boxes and sets
// its three dates to today, so a field added here has to be entered in those tables as well.
QWidget *TCapturePages::ComplaintProductPage()
{
    Page p = makePage(this, "TabComplaint2");
    Form product = p.left.group("Complainant Details");
    product.text("EditBoxSerialNumber", "Box serial Number:", "M_COMPLAINT3.BoxSerialNumber", 30);
    product.text("EditBatchNumber", "Batch Number:", "M_COMPLAINT3.BatchNumber", 30);
    product.text("EditInvoiceNo", "Invoice No:", "M_COMPLAINT3.InvoiceNo", 30);
    product.date("DTProductionDate", "Production Date:");
    product.date("DTExpiryDate", "Expiry Date:");
    product.text("EditProductQuantityKG", "Product Quantity /kg", "M_COMPLAINT3.ProductQuantityKG",
                 30);
    product.date("DTDateOfDelivery", "Date Of Delivery:");
    product.check("cbComplaintJustified", "Complaint Justified:");
    product.check("cbCreditGranted", "Credit Granted:");
    product.text("EditCreditNote", "Credit Note:", "M_COMPLAINT3.CreditNote", 50);
    product.check("cbRecall", "Recall:");
    // ShowProductFields does not switch this button. It is the one left for adding a complaint
    // once the first page's "Add" is hidden.
    p.left.button("BitBtn19", "Add", "Add Complaint");
    return p.page;
}
